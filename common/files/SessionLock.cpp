#include "SessionLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace pzl {
namespace {

constexpr char kInheritedLockVariable[] = "PZL_LOCK_FD";

// The lock descriptor the previous program of the session left open, when it still
// refers to this directory's lock file.
int inheritedLock(const std::filesystem::path& lockPath) {
    const char* text = std::getenv(kInheritedLockVariable);
    if (text == nullptr) return -1;
    int fd = std::atoi(text);
    ::unsetenv(kInheritedLockVariable);
    struct stat held {
    }, file{};
    if (fd < 3 || ::fstat(fd, &held) != 0 || ::stat(lockPath.c_str(), &file) != 0) return -1;
    if (held.st_dev != file.st_dev || held.st_ino != file.st_ino) return -1;
    // Taking a lock this descriptor already holds succeeds at once.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

}  // namespace

std::optional<SessionLock> SessionLock::acquire(const GameDir& dir) {
    std::filesystem::path lockPath = dir.locate(kLockFile);
    if (int fd = inheritedLock(lockPath); fd >= 0) return SessionLock(fd, true);

    // Read-only is enough to lock: a lock file left by another user (a run as root)
    // stays usable. It is created only where it is missing.
    int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0) throw OperatorError(fileErrorMessage("create the lock file", lockPath, errno));
    } else if (fd < 0) {
        throw OperatorError(fileErrorMessage("open the lock file", lockPath, errno) +
                            ". It exists but this user cannot read it: give it to the game's user, or delete it "
                            "while no program of the suite runs.");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return SessionLock(fd, false);
}

void SessionLock::refuseRootInForeignDirectory(const GameDir& dir, std::string_view program) {
    if (::geteuid() != 0) return;
    struct stat st {};
    if (::stat(dir.path().c_str(), &st) != 0) return;  // reading it will say what is wrong
    const bool foreign = st.st_uid != 0;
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

SessionLock::SessionLock(SessionLock&& other) noexcept : fd_(other.fd_), handedOn_(other.handedOn_) { other.fd_ = -1; }

SessionLock::~SessionLock() {
    if (fd_ >= 0) ::close(fd_);
}

void SessionLock::passOn() {
    ::fcntl(fd_, F_SETFD, 0);
    ::setenv(kInheritedLockVariable, std::to_string(fd_).c_str(), 1);
}

}  // namespace pzl
