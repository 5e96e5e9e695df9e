// The file-system calls through which the suite changes files on disk. Each call is one
// step of the fault seam, so that tests can make any step fail as a full disk would, or
// stop there as a crash would (tests/support/FileFaults.h arms it).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pzl {

// The seam's hook, asked before every step below: 0 lets the step go on; an errno
// value makes it fail as that error would. It may also throw, as a test's crash does,
// and then nothing after the step runs. Never set outside tests.
using FileStepHook = int (*)();
void setFileStepHook(FileStepHook hook);

// One open descriptor, closed when it goes: no path can leak it, an exception included.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

// A new file made from `pattern` (whose last six characters are XXXXXX), written whole
// and left open so that it can be flushed through the same descriptor.
class NewFile {
public:
    NewFile() = default;
    NewFile(NewFile&& other) noexcept = default;
    NewFile& operator=(NewFile&& other) noexcept = default;

    // The file with the content, the mode and, when `owner` is given and the process may
    // change it, the owner; nothing (errno set, nothing left behind) when a step failed.
    static std::optional<NewFile> write(std::string pattern, std::string_view content, mode_t mode,
                                        std::optional<std::pair<uid_t, gid_t>> owner = std::nullopt);
    // The same with a content produced in pieces: `produce` hands each piece to the
    // writer it is given, and returns false (errno set) when it cannot go on.
    using Writer = std::function<bool(std::string_view piece)>;
    static std::optional<NewFile> write(std::string pattern, const std::function<bool(const Writer&)>& produce,
                                        mode_t mode, std::optional<std::pair<uid_t, gid_t>> owner);

    // The file with the content at exactly `path`, which must not exist yet.
    static std::optional<NewFile> create(const std::filesystem::path& path, std::string_view content, mode_t mode);

    const std::filesystem::path& path() const { return path_; }
    bool flush() const;  // fsync of the content; false with errno set
    void close();

private:
    std::filesystem::path path_;
    Descriptor fd_;
};

// Adds the content at the end of the file (created with `mode` when missing) in one
// write and flushes it. A last line without its line end is ended first, so that the
// content starts a line of its own. False with errno set.
bool appendToFile(const std::filesystem::path& file, std::string_view content, mode_t mode);

// Flushes every file system change of the file system holding `dir` in one call
// (syncfs). False with errno set; ENOSYS where the system has no such call.
bool flushFileSystem(const std::filesystem::path& dir);
// True when more data than a few megabytes waits to be written to disk by any program
// (the system's Dirty and Writeback figures): flushing the whole file system would then
// wait for it.
bool otherDataPending();
// Makes the names in the directory (new files, renames, deletions) durable.
bool flushDirectory(const std::filesystem::path& dir);
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Swaps two names in one step (renameat2 with RENAME_EXCHANGE). False with errno set:
// EINVAL or ENOSYS where the file system or the system has no such step.
bool exchangeFiles(const std::filesystem::path& a, const std::filesystem::path& b);
// A file already gone counts as deleted.
bool removeFile(const std::filesystem::path& file);
// A folder already there counts as made, unless it must be new.
enum class FolderMayExist { Yes, No };
bool makeFolder(const std::filesystem::path& folder, FolderMayExist mayExist = FolderMayExist::Yes);
// A second name for the file (a hard link).
bool linkFile(const std::filesystem::path& file, const std::filesystem::path& link);
// The folder and everything in it; one already gone counts as removed.
bool removeTree(const std::filesystem::path& folder);

}  // namespace pzl
