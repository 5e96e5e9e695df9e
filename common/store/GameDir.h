// The game directory and its files. Names are matched without regard to case. Every
// change goes through a Transaction: the changes of one operation reach the disk all
// together or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ContentSum.h"
#include "Error.h"
#include "FileSteps.h"

namespace pzl {

class Transaction;

class GameDir {
public:
    explicit GameDir(std::filesystem::path dir = ".");
    // The working directory by its full path, so that every message names it plainly.
    static GameDir working();

    const std::filesystem::path& path() const { return dir_; }

    // What the directory holds, read once and again only when the directory has changed
    // since, so that an operation's lookups do not grow with unrelated files. Throws
    // OperatorError when the directory cannot be listed.
    struct DirEntry {
        std::string name;
        bool link = false;  // a symbolic link
    };
    const std::vector<DirEntry>& entries() const;

    // The file the name designates: the one file whose name is the same apart from upper
    // and lower case, else the name as spelt (for a file still to be made). Throws
    // OperatorError naming every spelling when there are several, the exact one included.
    std::filesystem::path locate(std::string_view name) const;
    bool exists(std::string_view name) const;
    // Where the file the name designates is really written: the game directory's own
    // entry, or the file it links to. Found through the directory at every call, never
    // kept, so that nothing read back from disk can lead a write elsewhere.
    std::filesystem::path whereWritten(std::string_view name) const;
    // The file a link leads to, or the path itself when it is no link (or a broken one).
    static std::filesystem::path followLink(const std::filesystem::path& file);
    // When two of the files are one (a symbolic or a hard link between them), a sentence
    // naming both: whatever the suite wrote through one would change the other.
    std::optional<std::string> sameFileProblem(const std::vector<std::filesystem::path>& files) const;

    // Reads see what the open transaction has staged. Only a regular file is read (a
    // device, a pipe or a folder would hang the program or never end), and no more than
    // `limit` bytes of it. The game may be rewriting a file in place while it is read: a
    // read during which the file's size or time changed is made again, a few times.
    static constexpr std::size_t kReadLimit = std::size_t{1} << 30;
    // The whole file; throws OperatorError naming the file when it is missing or unreadable.
    std::string read(std::string_view name, std::size_t limit = kReadLimit) const;
    // The whole file, or nothing when it does not exist. Throws when it exists but cannot be read.
    std::optional<std::string> readIfExists(std::string_view name, std::size_t limit = kReadLimit) const;
    // The start of the file, read in growing pieces until `needMore` says that what has
    // been read is enough, or the file ends: a reader that needs the first records only
    // costs their size, however large the file. Nothing when the file does not exist.
    std::optional<std::string> readStart(std::string_view name,
                                         const std::function<bool(std::string_view soFar)>& needMore) const;

    // The file's content handed to `take` block after block, for a reader that counts or
    // checks and keeps nothing: a file of any size costs one block. The read is not
    // recorded for the commit's check. False when the file does not exist; throws
    // OperatorError as read does.
    bool readInBlocks(std::string_view name, const std::function<void(std::string_view block)>& take) const;

    // Changes are staged in the open transaction and reach the disk at its commit; one
    // outside a transaction is a programming error (std::logic_error), since it would
    // keep no restore point: the suite's own bookkeeping has writeBookkeeping.
    // Replaces the file with the content; the file keeps its actual name, owner and
    // permissions.
    void replace(std::string_view name, std::string_view content) const;
    // Adds lines at the end of the file's data (see withLinesAdded), creating the file
    // when it does not exist. The file is not read for it: the commit copies it in
    // blocks, so that a long archive costs no memory.
    void append(std::string_view name, std::string_view content) const;
    // Deletes the file; a file that does not exist is not an error.
    void remove(std::string_view name) const;
    // Adds lines at the end of a log in place, outside any transaction: a log is written
    // by a run that may not hold the session lock, and a cut-off append costs at most
    // its own line (the next one ends it first).
    void appendToLog(std::string_view name, std::string_view lines) const;

    // What the open transaction has staged; defined with Transaction.
    struct Staging;
    // A file read whole (or found missing), as it was when read. The commit checks every
    // file read that it is still so, and a restore point takes the sum of a file it keeps
    // from here while it is still that file.
    struct FileRead {
        bool existed = true;
        FileIdentity identity;
        ContentSum sum;
        bool whole = true;  // false: the sum is of the start of the file that was read
    };
    // What was read of the file at that path since it was last read or written, if it was
    // read whole.
    const FileRead* lastRead(const std::filesystem::path& file) const;
    const std::map<std::filesystem::path, FileRead>& reads() const { return *reads_; }
    // After a commit, the files it wrote are as read: a later change checks them against
    // what it wrote, not against what was there before.
    void rememberWritten(const std::filesystem::path& file, const std::optional<ContentSum>& written) const;
    // Counts no file as read: an operation computed again reads afresh what it needs.
    void forgetReads() const { reads_->clear(); }
    // True when the file is still as it was read: the same file, size and time, and for a
    // file small enough to read again at once, the same content.
    bool unchangedSinceRead(const std::filesystem::path& file, const FileRead& read) const;

private:
    friend class Transaction;

    std::filesystem::path dir_;
    // The open transaction's changes, shared by every copy of this GameDir.
    std::shared_ptr<Staging> staging_;
    std::shared_ptr<std::map<std::filesystem::path, FileRead>> reads_;
    // The names in the directory, scanned once and used while the directory is unchanged.
    struct Listing;
    std::shared_ptr<Listing> listing_;
    // A file with lines to add in the open transaction becomes a staged content.
    void materialize(const std::filesystem::path& file) const;
    // The open transaction, which a change of `name` (described by `change`) joins.
    Staging& staged(std::string_view change, std::string_view name) const;
};

// A file of the suite's own records (a journal, a staged file, a restore point's file),
// read whole by its own name, never through a link, and only when it is a regular file.
// Nothing when it does not exist; OperatorError when it cannot be read or is not a file.
std::optional<std::string> readOwnFile(const std::filesystem::path& file, std::size_t limit = GameDir::kReadLimit);
// The size and checksum of such a file, read in blocks whatever its size; nothing when
// it does not exist. OperatorError as readOwnFile.
std::optional<ContentSum> sumOfOwnFile(const std::filesystem::path& file);

// "cannot <action> <file> in <dir>: <reason>", the form of every file error message.
std::string fileErrorMessage(std::string_view action, const std::filesystem::path& file, int err);

}  // namespace pzl
