/*
 * Recovers the game directory at start. It lists journals, staged files and the old temporary
 * files, finishes each journal whose decoded entries check out by size and checksum, and deletes
 * everything else an interrupted run left, unfinished restore points included. Journals are
 * handled in sorted path order. A journal that cannot be finished is discarded with the staged
 * files it names. The outcome is gathered into two lists of operation names, and report turns them
 * into one line for the operator.
 */
#include "Recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "CategoryTable.h"
#include "FileSteps.h"
#include "PlayFiles.h"
#include "PuzzleDatabase.h"
#include "RestorePoints.h"
#include "Settings.h"

namespace pzl {
namespace {

namespace fs = std::filesystem;

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The temporary files of earlier versions of the suite: ".TIRZO.DAT.x3Fq9Z" beside TIRZO.DAT.
bool isOldTemporary(std::string_view name) {
    static constexpr std::string_view kGameFiles[] = {
        kRegularDatabase, kBonusDatabase, kCategoryFile,   kRegularQueue,  kBonusQueue, kRegularArchive, kBonusArchive,
        kUserFile,        kScoreFile,     kHallOfFameFile, kSavedGameFile, kErrorLog,   kControlFile};
    // The name needs at least 9 characters: a leading full stop, at least one character of game
    // name, then a full stop followed by six more characters at the end. For a name of 18
    // characters the dot must sit at position 11, and the middle is the 10 characters from
    // position 1.
    if (name.size() < 9 || name.front() != '.' || name[name.size() - 7] != '.') return false;
    std::string middle(name.substr(1, name.size() - 8));
    // Upper-cased in ASCII only, so a game file name written in lower case inside the temporary's
    // name still matches the list.
    std::transform(middle.begin(), middle.end(), middle.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return std::find(std::begin(kGameFiles), std::end(kGameFiles), middle) != std::end(kGameFiles);
}

// A file that cannot be read counts as absent: the OperatorError is swallowed, so callers get the
// same nothing as for a missing file.
std::optional<std::string> wholeFile(const fs::path& file) {
    GameDir folder(file.parent_path());
    try {
        return folder.readIfExists(file.filename().string());
    } catch (const OperatorError&) {
        return std::nullopt;
    }
}

bool holds(const fs::path& file, const JournalEntry& entry) {
    auto content = wholeFile(file);
    // Both the byte count and the checksum must match the journal entry; an absent or unreadable
    // file never holds.
    return content && content->size() == entry.size && contentChecksum(*content) == entry.checksum;
}

// True when every staged file of the journal is whole, or has already taken its place.
bool canFinish(const Journal& journal) {
    std::error_code ec;
    return std::all_of(journal.entries.begin(), journal.entries.end(), [&](const JournalEntry& entry) {
        // Only Put entries carry content to check; every other kind passes.
        if (entry.kind != JournalEntry::Kind::Put) return true;
        // While the staged file exists, it is the one checked. Once it is gone the rename has
        // happened, so the target must already hold the content. A failed status check counts as
        // absent and falls through to the target.
        if (fs::exists(fs::symlink_status(entry.staged, ec))) return holds(entry.staged, entry);
        return holds(entry.target, entry);
    });
}

// "An interrupted set rotation was completed", "... discarded", joined in one line.
std::string report(const std::vector<std::string>& finished, const std::vector<std::string>& discarded) {
    std::string line;
    for (const std::string& operation : finished)
        line += "An interrupted " + operation + " was completed from its journal. ";
    for (const std::string& operation : discarded)
        line += "An interrupted " + operation +
                " had not been committed and was discarded: its files are as they "
                "were before it. ";
    // Drops the trailing blank of the last sentence; the caller asks for a report only when one of
    // the lists is non-empty.
    line.pop_back();
    return line;
}

}  // namespace

bool finishJournal(const Journal& journal, const fs::path& journalFile) {
    // A set, so each directory is flushed once however many entries live in it; the journal's own
    // folder is always among them.
    std::set<fs::path> folders{journalFile.parent_path()};
    std::error_code ec;
    // Entries are carried out in journal order. The first failure stops the run with the journal
    // file left in place, so the next start repeats the journal from its beginning.
    for (const JournalEntry& entry : journal.entries) {
        folders.insert(entry.target.parent_path());
        switch (entry.kind) {
            case JournalEntry::Kind::Delete:
                if (!removeFile(entry.target)) return false;
                break;
            case JournalEntry::Kind::Prune:
                if (!removeTree(entry.target)) return false;
                break;
            case JournalEntry::Kind::Put:
            case JournalEntry::Kind::Publish:
                // Gone already: it has taken its place before.
                if (fs::exists(fs::symlink_status(entry.staged, ec)) && !renameFile(entry.staged, entry.target))
                    return false;
                break;
        }
    }
    // Flushed only after every rename and deletion, so those directory changes reach the disk
    // before the journal that describes them is removed.
    for (const fs::path& folder : folders)
        if (!flushDirectory(folder)) return false;
    // Left behind, the journal is found complete at the next start and finished again,
    // which changes nothing: no later change can come before that start's recovery.
    return removeFile(journalFile);
}

bool hasInterruptedChange(const GameDir& dir) {
    std::error_code ec;
    // A listing error ends the loop quietly and the answer is false.
    for (fs::directory_iterator it(dir.path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (startsWith(name, kJournalPrefix) || startsWith(name, kStagePrefix)) return true;
    }
    return false;
}

std::optional<std::string> recoverInterruptedChanges(const GameDir& dir) {
    std::vector<fs::path> journals, leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(dir.path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (startsWith(name, kJournalPrefix))
            journals.push_back(it->path());
        else if (startsWith(name, kStagePrefix) || isOldTemporary(name))
            leftovers.push_back(it->path());
    }
    // Unlike the restore folder below, the game directory itself must be listable, or recovery
    // cannot tell what is left.
    if (ec) throw OperatorError("Cannot list the files of " + dir.path().string() + ": " + ec.message());
    // Sorted so that journals are finished in path order.
    std::sort(journals.begin(), journals.end());
    // Restore points a transaction was writing when it stopped.
    std::vector<fs::path> unfinishedPoints;
    // A missing restore folder, or any error listing it, just leaves this list empty.
    for (fs::directory_iterator it(dir.path() / std::string(kRestoreFolder), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().ends_with(kUnfinishedSuffix)) unfinishedPoints.push_back(it->path());

    std::vector<std::string> finished, discarded;
    for (const fs::path& file : journals) {
        auto text = wholeFile(file);
        // An unreadable or undecodable journal gives nothing and falls through to the discard
        // branch.
        auto journal = text ? decodeJournal(*text, dir.path()) : std::nullopt;
        if (journal && canFinish(*journal)) {
            // The message reads errno because finishJournal leaves it set on failure; the journal
            // file stays for the next start.
            if (!finishJournal(*journal, file))
                throw OperatorError("An interrupted " + journal->operation + " in " + dir.path().string() +
                                    " is recorded whole but cannot be completed: " + std::strerror(errno) +
                                    ". Mend the cause and start again; no game file is read until then.");
            finished.push_back(journal->operation);
            continue;
        }
        // A journal that could not be decoded has no operation name, so the generic word is
        // reported.
        discarded.push_back(journal ? journal->operation : std::string("change"));
        if (journal)
            for (const JournalEntry& entry : journal->entries)
                if (entry.kind == JournalEntry::Kind::Put) leftovers.push_back(entry.staged);
        // Its restore point, if any, is among the unfinished ones removed below.
        leftovers.push_back(file);
    }
    // Staged files whose journal was finished have taken their places; these are what is left.
    bool removed = false;
    // A path can appear twice, as a staged file found in the listing and as one named by a
    // discarded journal. The existence check skips it once it has been removed.
    for (const fs::path& file : leftovers)
        if (fs::exists(fs::symlink_status(file, ec))) {
            if (!removeFile(file))
                throw OperatorError(fileErrorMessage("delete the leftover file", file, errno) +
                                    ". Delete it by hand and start again.");
            removed = true;
        }
    for (const fs::path& folder : unfinishedPoints)
        if (fs::exists(folder, ec)) {
            if (!removeTree(folder))
                throw OperatorError("Cannot delete the unfinished restore point " + folder.string() + ": " +
                                    std::strerror(errno) + ". Delete it by hand and start again.");
            removed = true;
        }
    // Stray files removed with no discarded journal still need a line for the operator, so a
    // generic change is counted.
    if (removed && discarded.empty()) discarded.push_back("change");
    // Flushed so the removals are on disk before any game file is read.
    if (removed && !flushDirectory(dir.path()))
        throw OperatorError("Cannot flush " + dir.path().string() + ": " + std::strerror(errno));
    if (finished.empty() && discarded.empty()) return std::nullopt;
    return report(finished, discarded);
}

}  // namespace pzl
