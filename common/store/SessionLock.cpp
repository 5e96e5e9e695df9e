/*
 * Keeps an exclusive flock on the game directory for as long as a session runs, and lets a program
 * hand that lock on to a program it starts. passOn clears close-on-exec and writes the
 * descriptor's number into PZL_LOCK_FD; acquire first tries to take that inherited descriptor and
 * only then opens and locks the directory itself. Constructing a lock records its descriptor in
 * g_heldLock, and lostSession compares that descriptor's file with what the directory's path names
 * now. refuseRootInForeignDirectory is a separate check that does not need the lock.
 */
#include "SessionLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "WholeNumber.h"

namespace pzl {
namespace {

constexpr char kInheritedLockVariable[] = "PZL_LOCK_FD";

// The descriptor of the lock this process holds, for lostSession; -1 when none.
int g_heldLock = -1;

// Device and inode identify the file itself, whatever path reached it.
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The lock descriptor the previous program of the session left open, when it still
// refers to this game directory.
int inheritedLock(const std::filesystem::path& dir) {
    const char* text = std::getenv(kInheritedLockVariable);
    if (text == nullptr) return -1;
    const auto fd = wholeNumber<int>(text);
    ::unsetenv(kInheritedLockVariable);
    struct stat held {
    }, folder{};
    // Text that is not a number is ignored without closing anything; descriptors 0 to 2 are never
    // taken as the lock.
    if (!fd || *fd < 3 || ::fstat(*fd, &held) != 0) return -1;
    // A descriptor passed on that is not this directory's lock is not kept open.
    if (::stat(dir.c_str(), &folder) != 0 || !sameFile(held, folder) || ::flock(*fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(*fd);
        return -1;
    }
    ::fcntl(*fd, F_SETFD, FD_CLOEXEC);
    return *fd;
}

}  // namespace

// Only the most recently constructed lock is what lostSession checks.
SessionLock::SessionLock(int fd, bool handedOn) : fd_(fd), handedOn_(handedOn) { g_heldLock = fd; }

bool sessionHandedOn() { return std::getenv(kInheritedLockVariable) != nullptr; }

// Nothing when another process holds the lock; OperatorError when the directory cannot be opened.
std::optional<SessionLock> SessionLock::acquire(const GameDir& dir) {
    if (int fd = inheritedLock(dir.path()); fd >= 0) return SessionLock(fd, true);

    // Read-only is enough to lock, whoever made the directory.
    int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        throw OperatorError("Cannot open the game directory " + dir.path().string() +
                            " to lock it: " + std::strerror(err));
    }
    // LOCK_NB: a busy directory is reported at once rather than waited for.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return SessionLock(fd, false);
}

std::optional<std::string> SessionLock::lostSession(const GameDir& dir) {
    if (g_heldLock < 0) return std::nullopt;
    struct stat held {
    }, folder{};
    // Nothing when the lock's descriptor still refers to the directory the path now names; a path
    // that is gone or names another directory gives the message.
    if (::fstat(g_heldLock, &held) == 0 && ::stat(dir.path().c_str(), &folder) == 0 && sameFile(held, folder))
        return std::nullopt;
    return "The game directory " + dir.path().string() +
           " was moved or replaced while this session was open: this program no longer holds it, and another "
           "program may be working there";
}

void SessionLock::refuseRootInForeignDirectory(const GameDir& dir, std::string_view program) {
    // Only an effective uid of 0 is checked; a directory that cannot be stat'ed is let through.
    if (::geteuid() != 0) return;
    struct stat st {};
    if (::stat(dir.path().c_str(), &st) != 0) return;  // reading it will say what is wrong
    const bool foreign = st.st_uid != 0;
    // Root may work only in a directory root owns that neither its group nor others may write to.
    if (!foreign && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return;
    std::string owner = "uid " + std::to_string(st.st_uid);
    if (const passwd* user = ::getpwuid(st.st_uid)) owner = std::string(user->pw_name) + " (" + owner + ")";
    throw OperatorError(std::string(program) + " is running as root in " + dir.path().string() + ", which " +
                        (foreign ? "belongs to " + owner : "other users may write to") +
                        ": files written there as root could not be replaced by the game, and links planted "
                        "there would be followed. Run it as " +
                        (foreign ? owner.substr(0, owner.find(' ')) : std::string("the game's user")) +
                        " (for example with sudo -u). Nothing was written.");
}

// The moved-from lock gets -1, so its destructor and release do nothing.
SessionLock::SessionLock(SessionLock&& other) noexcept : fd_(other.fd_), handedOn_(other.handedOn_) { other.fd_ = -1; }

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept {
    if (this != &other) {
        // The lock held before is closed first, so assigning over it does not leave its descriptor
        // open.
        release();
        fd_ = other.fd_;
        handedOn_ = other.handedOn_;
        other.fd_ = -1;
    }
    return *this;
}

SessionLock::~SessionLock() { release(); }

void SessionLock::release() {
    if (fd_ < 0) return;
    // g_heldLock is cleared only when it names this descriptor, leaving another lock's record
    // alone.
    if (g_heldLock == fd_) g_heldLock = -1;
    ::close(fd_);
    fd_ = -1;
}

// Clearing FD_CLOEXEC lets the descriptor survive exec; the variable is overwritten when set.
void SessionLock::passOn() {
    ::fcntl(fd_, F_SETFD, 0);
    ::setenv(kInheritedLockVariable, std::to_string(fd_).c_str(), 1);
}

}  // namespace pzl
