#include "RecycleTool.h"

#include <string>

#include "FileTail.h"
#include "PlayFiles.h"
#include "Screen.h"
#include "Transaction.h"

namespace pzl {

struct RecycleTool::ArchiveFiles {
    const char* lookupName;  // how this tool spells it; names are matched without regard to case
    const char* shownName;   // as the rotation writes it and the operator knows it
    const char* word;        // in the merge message
};

namespace {

constexpr HeaderInfo kHeader{"1.0", "RECYCLE USED PUZZLES BACK INTO DATABASES", 20};

}  // namespace

RecycleTool::RecycleTool(Console& console, const GameDir& dir) : console_(console), dir_(dir) {}

Outcome RecycleTool::run() {
    const ToolDeclaration tool{
        .startUp = {.header = kHeader},
        .menu = {{'1', 10, 24, "(1) Re-Cycle Used REGULAR Puzzles",
                  [this] { return merge(session_->regular), AfterChoice::ShowMenu; }},
                 {'2', 11, 24, "(2) Re-Cycle Used  BONUS  Puzzles",
                  [this] { return merge(session_->bonus), AfterChoice::ShowMenu; }}},
        .exitRow = 13,
        .exitColumn = 24,
        .promptColumn = 26,
    };
    return runTool(console_, dir_, tool, session_);
}

void RecycleTool::merge(const PuzzleDatabase& db) {
    static const ArchiveFiles kRegular{kRegularArchive, kRegularArchive, "REGULAR"};
    static const ArchiveFiles kBonus{"bonusque.OLD", kBonusArchive, "BONUS"};
    const ArchiveFiles& files = db.kind() == PuzzleKind::Regular ? kRegular : kBonus;

    clearWorkArea(console_);
    console_.writeAt(10, 17, std::string(">> Merging Used Puzzles with ") + files.word + " Puzzle Database");
    if (db.state() == PuzzleDatabase::State::NotLoaded) {
        // The regular database overflowed at start-up and the bonus one was never read:
        // its count of 0 says nothing about the room left in the file.
        showProblem(
            console_, kStandardWorkArea,
            *notReadWholeMessage(db, session_->regular, "The room left in it is not known. Nothing was merged."));
        return;
    }
    const auto records = count(files);
    if (!records || !capacityTest(db, *records)) return;
    // The database grows and the archive goes in one transaction: a merge stopped between
    // the two would add the same puzzles again at the next merge.
    Transaction transaction(dir_, std::string("merge ") + files.shownName);
    if (!append(db, files, *records)) return;
    try {
        dir_.remove(files.lookupName);
        transaction.commit();
    } catch (const OperatorError& e) {
        showProblem(console_, kStandardWorkArea, "The merge could not be written: " + std::string(e.what()));
        return;
    }
    clearWorkArea(console_);
    console_.writeAt(10, 19, "DATABASE MERGE SUCCESSFULLY COMPLETED!");
    continuePrompt(console_);
}

std::optional<std::size_t> RecycleTool::count(const ArchiveFiles& files) {
    // Counted as it is read: an archive that would not fit is refused whatever its size,
    // and only one that fits is read whole, at the merge.
    const std::string name = files.shownName;
    std::optional<PuzzleLineCount> archive;
    try {
        archive = countPuzzleLines(dir_, files.lookupName);
    } catch (const OperatorError& e) {
        showProblem(console_, kStandardWorkArea, "Nothing was merged: " + std::string(e.what()));
        return std::nullopt;
    }
    if (!archive) {
        showProblem(console_, kStandardWorkArea,
                    "There is no " + name +
                        " to merge: its puzzles were put back already, or no set has been "
                        "played out since. Nothing was changed.");
        return std::nullopt;
    }
    if (archive->markLine) {
        showProblem(console_, kStandardWorkArea,
                    name + " has an end-of-file mark (character 26) on line " + std::to_string(*archive->markLine) +
                        " with puzzles after it, which would be deleted unread. Nothing was merged. Remove the "
                        "mark from " +
                        name + " and merge again.");
        return std::nullopt;
    }
    if (archive->cutShort) {
        showProblem(console_, kStandardWorkArea,
                    name +
                        " is damaged: it ends with a puzzle text that has no category. Nothing was merged. "
                        "Correct the last line of " +
                        name + " (text, comma, category) and merge again.");
        return std::nullopt;
    }
    return archive->records;
}

bool RecycleTool::capacityTest(const PuzzleDatabase& db, std::size_t records) {
    // Against the count of the start-up load: a database that overflowed stands at its
    // limit + 1 and so refuses every merge, an empty archive included.
    const long long room = static_cast<long long>(db.limit()) - db.count();
    if (room >= static_cast<long long>(records)) return true;
    clearWorkArea(console_);
    console_.writeAt(10, 19, "MERGE WOULD EXCEED DATABASE CAPACITY!!");
    continuePrompt(console_);
    return false;
}

bool RecycleTool::append(const PuzzleDatabase& db, const ArchiveFiles& files, std::size_t counted) {
    const std::string name = db.fileName();
    try {
        // The content read here is what the commit guards: it must still be the archive
        // that was counted and checked.
        const std::string archive = dir_.read(files.lookupName);
        const PuzzleLines lines = readPuzzleLines(archive);
        if (lines.cutShort || lineOfDataAfterMark(archive) || lines.records.size() != counted) {
            showProblem(console_, kStandardWorkArea,
                        std::string(files.shownName) +
                            " changed while it was being merged. Nothing was merged. Merge it again.");
            return false;
        }
        const auto& records = lines.records;
        if (records.empty()) return true;  // the database stays as it is
        // The file as it stands now, not the list in memory: the database is replaced
        // whole, atomically, by its old content and the archive's records.
        std::string current = dir_.read(name);
        if (readPuzzleLines(current).cutShort) {
            showProblem(console_, kStandardWorkArea,
                        name +
                            " ends with a puzzle text that has no category, so every puzzle added after it "
                            "would be read one item off. Nothing was merged. Correct the last line of " +
                            name + " and merge " + files.shownName + " again.");
            return false;
        }
        dir_.replace(name, withLinesAdded(current, databaseContent(records)));
    } catch (const OperatorError& e) {
        showProblem(console_, kStandardWorkArea, "Nothing was merged: " + std::string(e.what()));
        return false;
    }
    return true;
}

}  // namespace pzl
