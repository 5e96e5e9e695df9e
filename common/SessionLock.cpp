#include "SessionLock.h"

#include <fcntl.h>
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
    struct stat held {}, file {};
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
    if (int fd = inheritedLock(lockPath); fd >= 0) return SessionLock(fd);

    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw OperatorError(fileErrorMessage("create the lock file", lockPath, errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return SessionLock(fd);
}

SessionLock::SessionLock(SessionLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

SessionLock::~SessionLock() {
    if (fd_ >= 0) ::close(fd_);
}

void SessionLock::passOn() {
    ::fcntl(fd_, F_SETFD, 0);
    ::setenv(kInheritedLockVariable, std::to_string(fd_).c_str(), 1);
}

}  // namespace pzl
