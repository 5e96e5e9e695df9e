#include "Transaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include "Blocks.h"
#include "FileSteps.h"
#include "FileTail.h"
#include "Journal.h"
#include "JournalFinish.h"
#include "Recovery.h"
#include "RestorePoints.h"
#include "SessionLock.h"
#include "UnsavedWork.h"

namespace pzl {
namespace {

namespace fs = std::filesystem;

OperatorError folderError(std::string_view action, const fs::path& folder, int err) {
    return OperatorError("Cannot " + std::string(action) + " in " + folder.string() + ": " + std::strerror(err));
}

std::string g_programName;

// One commit under way, step by step. Until it passes its commit point, everything it
// has written is removed when it goes, whatever stopped it: the old state stands.
class PendingCommit {
public:
    PendingCommit(const GameDir& dir, GameDir::Staging staging) : dir_(dir), staging_(std::move(staging)) {}
    PendingCommit(const PendingCommit&) = delete;
    PendingCommit& operator=(const PendingCommit&) = delete;
    ~PendingCommit();

    // Leaves out every replacement whose content is the file's already, and every deletion
    // of a file that is not there: nothing is written for them. False when nothing is left.
    bool dropUnchanged();
    void refuseUnsafe() const;
    void refuseChangedReads();
    void stageContents();
    void keepRestorePoint();
    void writeJournal();
    void flush();
    // Past the commit point: the change is carried out now, or by the next start.
    // FilesChangedError, with nothing changed, when the game wrote a file it replaces
    // in the moment before its exchange.
    void finish();
    // The files it wrote become the files as read; lines for files written to between
    // the check and their replacement.
    std::vector<std::string> settle();

private:
    // The journal's put of the file, or nothing (a deletion, or a file not changed).
    StagedPut* putFor(const fs::path& file);
    std::set<std::string> exchangeWatched();
    void undoExchanges(const std::vector<std::pair<std::string, PutPlaces>>& swapped, const std::string& written,
                       std::set<std::string>& inPlace);

    const GameDir& dir_;
    GameDir::Staging staging_;
    Journal journal_;
    std::vector<ChangedFile> changes_;
    std::vector<NewFile> written_;
    // The files the change displaces, held open from their check on, so that a write
    // into one after the check is seen.
    struct Watched {
        fs::path file;
        Descriptor fd;
        FileIdentity checked;
    };
    std::vector<Watched> watched_;
    std::set<fs::path> folders_;
    fs::path pointFolder_;
    fs::path journalFile_;
    bool outside_ = false;  // a target on another file system, reached through a link
    bool committed_ = false;
};

StagedPut* PendingCommit::putFor(const fs::path& file) {
    const std::string name = file.filename().string();
    for (StagedPut& put : journal_.puts)
        if (put.target == name) return &put;
    return nullptr;
}

PendingCommit::~PendingCommit() {
    if (committed_) return;
    for (NewFile& file : written_) {
        file.close();
        ::unlink(file.path().c_str());
    }
    std::error_code ignored;
    if (!pointFolder_.empty()) fs::remove_all(pointFolder_, ignored);
}

// The file already holds the content: by the sum of what was read, while it is still
// that file, or else read again when it has the content's size.
bool alreadyHolds(const GameDir& dir, const fs::path& file, std::string_view content) {
    constexpr std::int64_t kComparedByReading = std::int64_t{16} << 20;
    struct stat st {};
    const fs::path target = GameDir::followLink(file);
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size != static_cast<std::int64_t>(content.size()))
        return false;
    if (const GameDir::FileRead* read = dir.lastRead(file); read && read->whole && read->identity == identityOf(st))
        return read->sum == contentSum(content);
    if (st.st_size > kComparedByReading) return false;
    try {
        return readOwnFile(target) == content;
    } catch (const OperatorError&) {
        return false;
    }
}

bool PendingCommit::dropUnchanged() {
    std::vector<fs::path> order;
    for (const fs::path& file : staging_.order) {
        struct stat st {};
        const bool there = ::lstat(file.c_str(), &st) == 0 || errno != ENOENT;
        bool unchanged = false;
        if (auto lines = staging_.appended.find(file); lines != staging_.appended.end())
            unchanged = there && lines->second.empty();
        else if (const auto& content = staging_.changes.at(file))
            unchanged = alreadyHolds(dir_, file, *content);
        else
            unchanged = !there;
        if (unchanged) {
            staging_.changes.erase(file);
            staging_.appended.erase(file);
        } else {
            order.push_back(file);
        }
    }
    staging_.order = std::move(order);
    return !staging_.order.empty();
}

// What the change would write, for the operator to keep: for a file it adds lines to,
// the lines.
std::map<fs::path, std::optional<std::string>> contentsToKeep(const GameDir::Staging& staging) {
    auto contents = staging.changes;
    for (const auto& [file, lines] : staging.appended) contents[file] = lines;
    return contents;
}

// Before anything is written: the session must still be this program's, no two names may
// be one file, and no file to replace may be a folder (its rename would fail past the
// commit point).
void PendingCommit::refuseUnsafe() const {
    if (auto lost = SessionLock::lostSession(dir_))
        throw OperatorError(*lost + ". " + keepUnsavedWork(dir_, staging_.order, contentsToKeep(staging_)));
    // A change left recorded by a failure past its commit point comes first: a later one
    // would be built on its half-moved files.
    if (hasInterruptedChange(dir_))
        throw OperatorError("An earlier change in " + dir_.path().string() +
                            " is recorded but not finished; it is completed when a program of the suite next starts "
                            "there");
    std::vector<fs::path> files = staging_.order;
    for (const auto& [file, read] : dir_.reads()) files.push_back(file);
    if (auto shared = dir_.sameFileProblem(files)) throw OperatorError(*shared);
}

// Every file the operation read must still be as it was read. A file the change
// replaces stays open from here, to tell afterwards whether it was written to meanwhile.
void PendingCommit::refuseChangedReads() {
    // The suite's own bookkeeping (the control file) depends on nothing it read.
    if (!staging_.keepsRestorePoint) return;
    std::string changed;
    for (const auto& [file, read] : dir_.reads()) {
        if (!dir_.unchangedSinceRead(file, read)) {
            changed += (changed.empty() ? "" : ", ") + file.filename().string();
            continue;
        }
        if (!read.existed || !staging_.changes.count(file)) continue;
        // Only a file whose old content is known can be exchanged: recovery must tell it
        // from the new one under the staged name.
        Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0 || identityOf(st) != read.identity) continue;
        ContentSum displaced;
        if (StagedPut* put = putFor(file); put && sumOfOpenFile(fd.get(), displaced)) put->displaced = displaced;
        watched_.push_back({file, std::move(fd), identityOf(st)});
    }
    if (changed.empty()) return;
    std::string message = changed + " in " + dir_.path().string() + " changed while the " + staging_.operation +
                          " was being prepared (the game plays on, or someone edited it)";
    if (staging_.onChange == OnChange::KeepWork)
        message += ". " + keepUnsavedWork(dir_, staging_.order, contentsToKeep(staging_));
    throw FilesChangedError(message);
}

// Every new content beside its target, with the target's permissions and owner.
void PendingCommit::stageContents() {
    for (const fs::path& file : staging_.order) {
        const auto lines = staging_.appended.find(file);
        const bool appended = lines != staging_.appended.end();
        const std::optional<std::string>* content = appended ? nullptr : &staging_.changes.at(file);
        const fs::path target = GameDir::followLink(file);
        // A link to a name the store keeps for itself would make a staged name that no
        // recovery would take for the suite's.
        if (!isPlainName(target.filename().string()))
            throw OperatorError(file.filename().string() + " in " + dir_.path().string() + " is a link to " +
                                target.string() + ", a name the suite cannot write beside");
        changes_.push_back({file, target, appended || content->has_value()});
        if (!appended && !*content) {
            journal_.deletions.push_back(file.filename().string());
            continue;
        }
        struct stat st {};
        const bool existed = ::stat(target.c_str(), &st) == 0;
        if (existed && !S_ISREG(st.st_mode)) throw OperatorError(fileErrorMessage("write", target, EISDIR));
        // The sum is taken of what is written, piece by piece.
        ContentSum sum = contentSum("");
        auto produce = [&](const NewFile::Writer& write) {
            const NewFile::Writer summed = [&](std::string_view piece) {
                sum = extendSum(sum, piece);
                return write(piece);
            };
            return appended ? putWithLinesAdded(target, lines->second, summed) : summed(**content);
        };
        auto staged = NewFile::write((target.parent_path() / stagedPattern(target.filename().string())).string(),
                                     produce, existed ? st.st_mode & 07777 : 0644,
                                     existed ? std::optional(std::pair(st.st_uid, st.st_gid)) : std::nullopt);
        if (!staged) throw OperatorError(fileErrorMessage("write", target, errno));
        journal_.puts.push_back({staged->path().filename().string(), file.filename().string(), sum});
        folders_.insert(target.parent_path());
        outside_ = outside_ || target.parent_path() != dir_.path();
        written_.push_back(std::move(*staged));
    }
}

// What the change replaces or deletes, kept in a folder that takes its final name with
// the change.
void PendingCommit::keepRestorePoint() {
    if (!staging_.keepsRestorePoint || restorePointsKept() <= 0) return;
    StagedPoint point = stageRestorePoint(dir_, changes_, g_programName, staging_.operation);
    pointFolder_ = point.folder;
    for (NewFile& file : point.files) written_.push_back(std::move(file));
    folders_.insert(point.folder.parent_path());
    folders_.insert(point.folder);
    journal_.point = std::move(point.record);
}

void PendingCommit::writeJournal() {
    journal_.operation = staging_.operation;
    auto file =
        NewFile::write((dir_.path() / std::string(kJournalPrefix)).string() + "XXXXXX", encodeJournal(journal_), 0600);
    if (!file) throw folderError("write the journal", dir_.path(), errno);
    journalFile_ = file->path();
    written_.push_back(std::move(*file));
}

// The staged contents, the restore point and the journal are made durable together
// before anything takes its place. Recovery checks every staged file and kept file
// against its checksum before it finishes a journal or publishes its point, so a
// journal that reached the disk without its files is never carried out.
//
// Only what the suite wrote is flushed, file by file and then the folders, so that a
// commit never waits for another program's unwritten data on the same disk. On a quiet
// disk one flush of the whole file system costs less and is taken instead.
void PendingCommit::flush() {
    const bool wholeFileSystem = !outside_ && !otherDataPending();
    bool flushed = wholeFileSystem && flushFileSystem(dir_.path());
    if (!flushed && wholeFileSystem && errno != ENOSYS) throw folderError("flush the new files", dir_.path(), errno);
    if (!flushed) {
        for (const NewFile& file : written_)
            if (!file.flush()) throw OperatorError(fileErrorMessage("flush", file.path(), errno));
        folders_.insert(dir_.path());
        for (const fs::path& folder : folders_)
            if (!flushDirectory(folder)) throw folderError("flush the new files", folder, errno);
    }
    for (NewFile& file : written_) file.close();
}

std::vector<std::string> PendingCommit::settle() {
    for (const fs::path& file : staging_.order) {
        const StagedPut* put = putFor(file);
        dir_.rememberWritten(file, put ? std::optional(put->sum) : std::nullopt);
    }
    std::vector<std::string> notes;
    for (const Watched& each : watched_) {
        struct stat st {};
        if (::fstat(each.fd.get(), &st) != 0 || identityOf(st) == each.checked) continue;
        const std::string name = each.file.filename().string();
        std::string note = name + " was written to while the " + staging_.operation + " was being committed";
        note += " (by the game, most likely): what was written then is not in the new ";
        note += name + ". " + keepLateWrite(dir_, name, each.fd.get());
        notes.push_back(note);
    }
    return notes;
}

// The files the operation read and replaces take their new contents first, each in one
// exchange of names, and the file each displaced must still be the one checked: one the
// game wrote in between (in place, or by putting a new file there) gets its version
// back, and the operation is computed again. Where the file system cannot exchange
// names, the files are renamed as the others are, and settle() reports a late write.
// Returns the targets now in place.
std::set<std::string> PendingCommit::exchangeWatched() {
    std::vector<std::pair<std::string, PutPlaces>> swapped;
    std::set<std::string> inPlace;
    std::string written;
    for (const Watched& each : watched_) {
        const std::string name = each.file.filename().string();
        const StagedPut* put = putFor(each.file);
        if (!put || !put->displaced) continue;  // a deletion, or an unknown old content
        const PutPlaces places = putPlaces(dir_, *put);
        if (!exchangeFiles(places.staged, places.target)) break;
        swapped.emplace_back(name, places);
        inPlace.insert(name);
        struct stat displaced {
        }, held{};
        if (::lstat(places.staged.c_str(), &displaced) != 0 || ::fstat(each.fd.get(), &held) != 0 ||
            !identityOf(displaced).sameFile(each.checked) || identityOf(held) != each.checked)
            written += (written.empty() ? "" : ", ") + name;
    }
    if (!written.empty()) undoExchanges(swapped, written, inPlace);
    return inPlace;
}

// Puts the game's versions back and withdraws the journal; then nothing was changed. A
// step that fails leaves the change to go forward from where the names stand (`inPlace`
// says which new contents are in place): the new contents stand, and settle() reports
// the game's write.
void PendingCommit::undoExchanges(const std::vector<std::pair<std::string, PutPlaces>>& swapped,
                                  const std::string& written, std::set<std::string>& inPlace) {
    for (auto each = swapped.rbegin(); each != swapped.rend(); ++each) {
        if (!exchangeFiles(each->second.staged, each->second.target)) return;
        inPlace.erase(each->first);
    }
    for (const fs::path& folder : folders_)
        if (!flushDirectory(folder)) return;
    if (!removeFile(journalFile_) || !flushDirectory(dir_.path())) return;
    committed_ = false;
    throw FilesChangedError(written + " in " + dir_.path().string() + " was written while the " + staging_.operation +
                            " was being committed (the game plays on)");
}

void PendingCommit::finish() {
    committed_ = true;
    const std::set<std::string> inPlace = exchangeWatched();  // throws when it undid them all
    // One retry: a step that failed for a passing cause (an interrupted call, a moment
    // without memory) may go through the second time; every step can be repeated.
    if (finishJournal(dir_, journal_, journalFile_, true, inPlace) ||
        finishJournal(dir_, journal_, journalFile_, true, inPlace))
        return;
    const int err = errno;
    throw OperatorError(
        "The " + staging_.operation +
        " is recorded whole, but the files could not take their places: " + std::string(std::strerror(err)) +
        ". It will be completed when a program of the suite next " + "starts in " + dir_.path().string() + ".");
}

}  // namespace

void setProgramName(std::string_view name) { g_programName = name; }

Transaction::Transaction(const GameDir& dir, std::string operation, RestorePointKept kept, OnChange onChange)
    : dir_(dir) {
    GameDir::Staging& staging = *dir_.staging_;
    if (staging.open) throw std::logic_error("a transaction is open on " + dir_.path().string() + " already");
    staging.open = true;
    staging.keepsRestorePoint = kept == RestorePointKept::Yes;
    staging.onChange = onChange;
    staging.operation = std::move(operation);
}

Transaction::~Transaction() { *dir_.staging_ = GameDir::Staging{}; }

std::vector<std::string> Transaction::commit() {
    GameDir::Staging staging = std::move(*dir_.staging_);
    *dir_.staging_ = GameDir::Staging{};
    if (staging.order.empty()) return {};
    std::vector<std::string> notes;
    {
        PendingCommit pending(dir_, std::move(staging));
        if (!pending.dropUnchanged()) return {};
        try {
            pending.refuseUnsafe();
            pending.stageContents();
            pending.keepRestorePoint();
            pending.refuseChangedReads();
            pending.writeJournal();
            pending.flush();
        } catch (const FilesChangedError& e) {
            throw FilesChangedError(std::string(e.what()) + ". No file was changed.");
        } catch (const OperatorError& e) {
            throw OperatorError(std::string(e.what()) + ". No file was changed.");
        }
        try {
            pending.finish();
        } catch (const FilesChangedError& e) {
            throw FilesChangedError(std::string(e.what()) + ". No file was changed.");
        }
        notes = pending.settle();
    }
    pruneRestorePoints(dir_, restorePointsKept());
    return notes;
}

void writeBookkeeping(const GameDir& dir, std::string_view name, std::optional<std::string_view> content) {
    commitAs(
        dir, (content ? "rewrite of " : "deletion of ") + std::string(name),
        [&] { content ? dir.replace(name, *content) : dir.remove(name); }, RestorePointKept::No);
}

}  // namespace pzl
