// Opening a session on the game directory, the same way in every program and every
// script option: root is refused in a directory another user controls, the lock is
// taken without waiting, and what an interrupted run left is finished or discarded
// before any game file is read.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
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

// A script option's message on standard error: "PROGRAM: " and the message, its control
// characters escaped, a line of its own.
void scriptMessage(std::ostream& err, std::string_view program, std::string_view message);

// What a script option does with the game files: reads them only (a list, a report), or changes them.
enum class ScriptAccess { Reads, Changes };
// The session of a script option: a change needs the lock; a report goes on without it
// unless a change is pending. The refusal, or what recovery did, is said on `err`.
// Nothing when refused. Throws OperatorError as openSession does.
std::optional<Session> openScriptSession(const GameDir& dir, std::string_view program, ScriptAccess access,
                                         std::ostream& err);
// Runs a script option's work in its session and returns its status: refused (1) when
// the session is refused, or when the work throws OperatorError (its message said on `err`).
int runScriptOption(const GameDir& dir, std::string_view program, ScriptAccess access, std::ostream& err,
                    const std::function<int()>& work);

}  // namespace pzl
