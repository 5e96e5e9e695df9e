// Opening a session on the game directory, the same way in every program and every
// script option: root is refused in a directory another user controls, the lock is
// taken without waiting, and what an interrupted run left is finished or discarded
// before any game file is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "GameDir.h"
#include "SessionLock.h"

namespace pzl {

struct Session {
    std::optional<SessionLock> lock;       // nothing: another program holds the game files
    std::optional<std::string> recovered;  // what recovery did, for the operator
    // Without the lock: an interrupted change waits, so what the files hold now is not
    // what they will hold once the holder (or the next start) has finished it.
    bool changePending = false;
};

// Throws OperatorError when root is refused or recovery cannot bring the files to a
// whole state; nothing is written then.
Session openSession(const GameDir& dir, std::string_view program);

// The one wording of a refusal because another program holds the game files.
std::string inUseMessage(const GameDir& dir);
// The one wording of a read-only report refused because a change is pending.
std::string changePendingMessage(const GameDir& dir);

}  // namespace pzl
