// The advisory lock that keeps one operator session, or one unattended rotation, at a
// time in a game directory. The menu takes it and passes it on across every hand-off;
// the kernel releases it when the holder ends, so nothing stale is left behind.
//
// The lock is on the game directory itself, not on a file in it: no file that anyone
// deletes or replaces can let a second program in beside a session.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "GameDir.h"

namespace pzl {

// True when a peer of the suite handed its session to this program (the menu starting
// a tool, or a tool going back to the menu), rather than the operator starting it.
bool sessionHandedOn();

class SessionLock {
public:
    // The lock this process holds already (passed on by the program before it across a
    // hand-off), or the lock taken now without waiting. Nothing when another process holds it.
    // Throws OperatorError when the directory cannot be opened.
    static std::optional<SessionLock> acquire(const GameDir& dir);

    // Run as root, the suite refuses a game directory that belongs to another user or
    // that others may write to: files it wrote there as root could not be replaced by
    // the game's user, and a link planted there would lead its writes elsewhere. Throws
    // OperatorError naming the directory, its owner and what to do; nothing is written.
    static void refuseRootInForeignDirectory(const GameDir& dir, std::string_view program);

    // When this process holds a session lock and the directory's path no longer leads
    // to the locked directory (it was moved or replaced while the session was open):
    // what to tell the operator. Nothing otherwise, also when no lock is held (a test).
    static std::optional<std::string> lostSession(const GameDir& dir);

    SessionLock(SessionLock&& other) noexcept;
    SessionLock& operator=(SessionLock&& other) noexcept;
    ~SessionLock();

    // Keeps the lock open across exec, for the next program of the session.
    void passOn();
    // True when the program before this one passed the lock on: this one was started by
    // a hand-off.
    bool handedOn() const { return handedOn_; }

private:
    SessionLock(int fd, bool handedOn);
    void release();
    int fd_;
    bool handedOn_;
};

}  // namespace pzl
