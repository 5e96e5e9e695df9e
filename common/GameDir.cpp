/*
 * Finds, reads and writes files in a game directory, matching names without regard to ASCII case.
 * Writes always replace a file whole: the content goes to a hidden temporary file beside the
 * target, is flushed, is renamed over it, and the directory is flushed. append and remove build on
 * locate and replace. FileFaults is a test seam: process-wide counters number the steps that can
 * fail, and the chosen one fails with a given errno. Failures reach callers as OperatorError,
 * naming the action, the file and its folder.
 */
#include "GameDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace pzl {
namespace {

namespace fs = std::filesystem;

// Only A to Z are folded; every other byte, including each byte of a non-ASCII letter, must match
// exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// g_faultAt of 0 means no fault; g_steps counts calls to injectedFault since the last failAt,
// shared by every GameDir.
int g_faultAt = 0, g_faultErrno = 0, g_steps = 0;

// True when the test seam says this step fails; errno is then set as the call would.
bool injectedFault() {
    ++g_steps;
    // E.g. after failAt(2, ENOSPC), the first step passes, the second fails with ENOSPC, and later
    // steps pass again because the count has gone beyond 2.
    if (g_faultAt == 0 || g_steps != g_faultAt) return false;
    errno = g_faultErrno;
    return true;
}

// Writes all bytes, going on after a signal interrupted the call.
bool writeAll(int fd, std::string_view content) {
    // Counts one step for the whole write, however many write calls it takes.
    if (injectedFault()) return false;
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write drops only the bytes written, and the loop sends the rest.
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a rename or a new file in the directory itself durable.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures to open or flush the directory are not reported to the caller.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void FileFaults::failAt(int n, int err) {
    g_faultAt = n;
    g_faultErrno = err;
    // Resets the count, so step n is counted from this call.
    g_steps = 0;
}

void FileFaults::clear() { failAt(0, 0); }

int FileFaults::stepsSoFar() { return g_steps; }

std::string fileErrorMessage(std::string_view action, const fs::path& file, int err) {
    return "Cannot " + std::string(action) + " " + file.filename().string() + " in " +
           file.parent_path().string() + ": " + std::strerror(err);
}

GameDir::GameDir(fs::path dir) : dir_(std::move(dir)) {}

fs::path GameDir::locate(std::string_view name) const {
    fs::path exact = dir_ / std::string(name);
    std::error_code ec;
    // The exact name wins when anything exists there, even a link to nowhere, since symlink_status
    // does not follow it.
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;

    std::vector<fs::path> matches;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
        if (sameIgnoringCase(it->path().filename().string(), name)) matches.push_back(it->path());
    // A single match in any case is used, several throw, and none gives the exact path, so a new
    // file is made under the name as asked; a failed directory read ends the scan quietly.
    if (matches.size() == 1) return matches.front();
    if (matches.size() > 1)
        throw OperatorError("Several files in " + dir_.string() + " are named " + std::string(name) +
                            " apart from upper and lower case; keep one of them.");
    return exact;
}

bool GameDir::exists(std::string_view name) const {
    std::error_code ec;
    return fs::exists(locate(name), ec);
}

std::optional<std::string> GameDir::readIfExists(std::string_view name) const {
    fs::path file = locate(name);
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as absent; any other open error throws.
        if (errno == ENOENT) return std::nullopt;
        throw OperatorError(fileErrorMessage("read", file, errno));
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            throw OperatorError(fileErrorMessage("read", file, err));
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

std::string GameDir::read(std::string_view name) const {
    auto content = readIfExists(name);
    // Reports a missing file as the error ENOENT would give.
    if (!content) throw OperatorError(fileErrorMessage("read", locate(name), ENOENT));
    return *content;
}

void GameDir::replace(std::string_view name, std::string_view content) const {
    fs::path target = locate(name);
    // A file the name reaches through a link is written where the link points.
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        // When the link cannot be resolved, e.g. it points nowhere, target stays the link itself,
        // and the rename then replaces the link.
        fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    mode_t mode = 0644;
    struct stat st {};
    bool existed = ::stat(target.c_str(), &st) == 0;
    // An existing file keeps its permission bits, setuid and sticky included; a new file gets
    // 0644.
    if (existed) mode = st.st_mode & 07777;

    // Built piece by piece: GCC 12 warns wrongly about one concatenated expression.
    std::string temp = target.parent_path().string();
    temp += "/.";
    temp += target.filename().string();
    temp += ".XXXXXX";
    // mkstemp fills the XXXXXX in temp itself, so temp then holds the real name used to unlink and
    // rename; the file sits beside the target, so the rename stays within one directory.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) throw OperatorError(fileErrorMessage("write", target, errno));
    // Closes and deletes the temporary file before throwing, so the target is never touched by a
    // failed write.
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw OperatorError(fileErrorMessage("write", target, err));
    };
    if (::fchmod(fd, mode) != 0) fail(errno);
    // Ownership is copied only when running as root.
    if (existed && ::geteuid() == 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0) fail(errno);
    if (!writeAll(fd, content)) fail(errno);
    // Replace counts three steps: the write, then this one, then the rename; e.g. failAt(3, EIO)
    // fails the rename and leaves the old file in place.
    if (injectedFault() || ::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw OperatorError(fileErrorMessage("write", target, err));
    }
    if (injectedFault() || ::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw OperatorError(fileErrorMessage("write", target, err));
    }
    // Makes the rename durable; by now the new content is already in place, whatever the flush
    // gives.
    syncDirectory(target.parent_path());
}

void GameDir::append(std::string_view name, std::string_view content) const {
    // Appending is a rewrite of the old content plus the new lines, so that a failure
    // part-way never leaves half a line at the end of the file.
    std::string whole = readIfExists(name).value_or(std::string());
    // The whole file is held in memory and rewritten, so appending costs in proportion to the
    // file's size.
    whole += content;
    replace(name, whole);
}

void GameDir::remove(std::string_view name) const {
    fs::path target = locate(name);
    // A file already gone counts as deleted; the injected step lets tests fail a deletion too.
    if (injectedFault() || (::unlink(target.c_str()) != 0 && errno != ENOENT))
        throw OperatorError(fileErrorMessage("delete", target, errno));
    syncDirectory(target.parent_path());
}

}  // namespace pzl
