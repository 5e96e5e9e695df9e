/*
 * Wraps each POSIX call that changes files so that the test hook, when one is set, is asked first;
 * a nonzero answer sets errno and the step fails without touching the disk. Steps report failure
 * as false with errno set and do not throw, unless the hook throws. Descriptor owns one fd and
 * keeps errno across its close, so a caller can still report the error of the call that failed.
 * NewFile makes a file, either under a unique name from a pattern or at an exact path, and writes
 * it whole. If any step fails, it closes and unlinks the file, restores errno and returns nothing;
 * `flush` then fsyncs through the descriptor the file was written with.
 */
#include "FileSteps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace pzl {
namespace {

namespace fs = std::filesystem;

// Null means no seam: every step runs the real call.
FileStepHook g_hook = nullptr;

// True when the seam makes this step fail; errno is then set as the call would set it.
bool injectedFault() {
    if (g_hook == nullptr) return false;
    const int err = g_hook();
    if (err == 0) return false;
    errno = err;
    return true;
}

// Writes all bytes, going on after a signal interrupted the call.
bool writeAll(int fd, std::string_view content) {
    // A write may take fewer bytes than offered; the loop moves past what was taken and tries
    // again. For example, if 10 bytes are offered and 4 are taken, the next call gets the
    // remaining 6. Empty content returns true without any call.
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

void setFileStepHook(FileStepHook hook) { g_hook = hook; }

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Takes over the other's descriptor and closes the one held before; the other is left holding
    // -1.
    if (this != &other) reset(other.release());
    return *this;
}

int Descriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Descriptor::reset(int fd) {
    // The error of the call that failed outlives the close that follows it.
    const int err = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    errno = err;
}

void NewFile::close() { fd_.reset(); }

std::optional<NewFile> NewFile::write(std::string pattern, std::string_view content, mode_t mode,
                                      std::optional<std::pair<uid_t, gid_t>> owner) {
    return write(
        std::move(pattern), [content](const Writer& put) { return put(content); }, mode, owner);
}

std::optional<NewFile> NewFile::write(std::string pattern, const std::function<bool(const Writer&)>& produce,
                                      mode_t mode, std::optional<std::pair<uid_t, gid_t>> owner) {
    NewFile file;
    // mkostemp replaces the XXXXXX in `pattern` in place, so `pattern` holds the chosen name
    // afterwards.
    file.fd_.reset(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!file.fd_) return std::nullopt;
    file.path_ = pattern;
    const int fd = file.fd_.get();
    // The steps run in order and stop at the first failure. fchmod sets the exact mode, which
    // umask does not narrow. The owner is changed only when one is given and the process runs as
    // root; otherwise that step is skipped and still counts as done.
    bool written = ::fchmod(fd, mode) == 0 &&
                   (!owner || ::geteuid() != 0 || ::fchown(fd, owner->first, owner->second) == 0) && !injectedFault() &&
                   produce([fd](std::string_view piece) { return writeAll(fd, piece); });
    if (!written) {
        // Saved because close and unlink may overwrite errno, and the caller must see the error of
        // the step that failed.
        int err = errno;
        file.close();
        ::unlink(file.path_.c_str());
        errno = err;
        return std::nullopt;
    }
    return file;
}

std::optional<NewFile> NewFile::create(const fs::path& path, std::string_view content, mode_t mode) {
    NewFile file;
    // O_EXCL makes the open fail with EEXIST when the path already exists, so an existing file is
    // never overwritten. The mode given here is narrowed by umask.
    file.fd_.reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!file.fd_) return std::nullopt;
    file.path_ = path;
    if (injectedFault() || !writeAll(file.fd_.get(), content)) {
        int err = errno;
        file.close();
        ::unlink(path.c_str());
        errno = err;
        return std::nullopt;
    }
    return file;
}

bool NewFile::flush() const { return !injectedFault() && ::fsync(fd_.get()) == 0; }

bool appendToFile(const fs::path& file, std::string_view content, mode_t mode) {
    // O_APPEND puts every write at the current end of the file.
    const Descriptor fd(::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, mode));
    if (!fd) return false;
    std::string text;
    struct stat st {};
    // The default of '\n' means an empty or unreadable file gets nothing put in front. For
    // example, a file ending "abc" gets "\r\n", one ending "abc\r" gets "\n", and one ending
    // "abc\n" gets nothing.
    char last = '\n';
    if (::fstat(fd.get(), &st) == 0 && st.st_size > 0 && ::pread(fd.get(), &last, 1, st.st_size - 1) == 1 &&
        last != '\n')
        text = last == '\r' ? "\n" : "\r\n";
    text += content;
    // The seam is asked twice, so a test can fail either the write or the flush.
    return !injectedFault() && writeAll(fd.get(), text) && !injectedFault() && ::fsync(fd.get()) == 0;
}

namespace {

// One step: `flush` on a descriptor of the folder; errno kept across the close.
bool flushThroughFolder(const fs::path& dir, int (*flush)(int)) {
    if (injectedFault()) return false;
    const Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The folder's descriptor is closed on return; Descriptor keeps the flush's errno across that
    // close.
    return fd && flush(fd.get()) == 0;
}

}  // namespace

bool flushFileSystem(const fs::path& dir) { return flushThroughFolder(dir, ::syncfs); }

bool otherDataPending() {
    // Under the tests' seam the choice is always the same, so that an operation takes the
    // same steps from one run to the next.
    if (g_hook != nullptr) return true;
    // 4096 KiB is the threshold for the sum of Dirty and Writeback. For example, 3000 kB plus 2000
    // kB makes 5000, which is above it, so the answer is true.
    constexpr long kQuietKiB = 4096;
    std::FILE* info = std::fopen("/proc/meminfo", "re");
    // When the figures cannot be read, the answer is that data is pending.
    if (info == nullptr) return true;
    long pending = 0;
    char line[128];
    while (std::fgets(line, sizeof line, info) != nullptr) {
        long kib = 0;
        if (std::sscanf(line, "Dirty: %ld kB", &kib) == 1 || std::sscanf(line, "Writeback: %ld kB", &kib) == 1)
            pending += kib;
    }
    std::fclose(info);
    return pending > kQuietKiB;
}

bool flushDirectory(const fs::path& dir) { return flushThroughFolder(dir, ::fsync); }

bool renameFile(const fs::path& from, const fs::path& to) {
    return !injectedFault() && ::rename(from.c_str(), to.c_str()) == 0;
}

bool exchangeFiles(const fs::path& a, const fs::path& b) {
    return !injectedFault() && ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

bool removeFile(const fs::path& file) {
    if (injectedFault()) return false;
    // ENOENT counts as success.
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

bool makeFolder(const fs::path& folder, FolderMayExist mayExist) {
    if (injectedFault()) return false;
    return ::mkdir(folder.c_str(), 0755) == 0 || (errno == EEXIST && mayExist == FolderMayExist::Yes);
}

bool linkFile(const fs::path& file, const fs::path& link) {
    return !injectedFault() && ::link(file.c_str(), link.c_str()) == 0;
}

bool removeTree(const fs::path& folder) {
    if (injectedFault()) return false;
    std::error_code ec;
    fs::remove_all(folder, ec);
    // Copied into errno so that callers report this step like every other. A folder already gone
    // gives no error.
    if (ec) errno = ec.value();
    return !ec;
}

}  // namespace pzl
