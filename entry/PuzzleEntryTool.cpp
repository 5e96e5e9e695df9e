#include "PuzzleEntryTool.h"

#include <algorithm>

#include "CategoryAnswer.h"
#include "CategoryEditor.h"
#include "CategoryList.h"
#include "DatabaseAdditions.h"
#include "EntryScreen.h"
#include "ItemReader.h"
#include "Numbers.h"
#include "Terminal.h"

namespace pzl {
namespace {

constexpr HeaderInfo kHeader{"1.2", "ADD PUZZLES TO DATABASES", 26};
constexpr int kAutosaveEvery = 10;
constexpr int kShortestText = 5;
constexpr int kCategoryListRow = 11;
// The entry spells the regular file so; it is TIRZO.DAT, as names match without regard to case.
constexpr char kRegularSaveName[] = "tirzo.DAT";

constexpr std::string_view kKeptInMemory =
    " The new puzzles stay in memory; the next save, or leaving with X, writes them.";
constexpr std::string_view kChooseXAgain =
    " The new puzzles are not in the file. Choose X again to try once more and leave in any case.";
constexpr std::string_view kLeavingWithout = " The new puzzles are lost; the program leaves now.";

}  // namespace

PuzzleEntryTool::PuzzleEntryTool(Console& console, const GameDir& dir) : console_(console), dir_(dir) {}

Outcome PuzzleEntryTool::run() {
    try {
        return dialogue();
    } catch (const Interrupted&) {
        saveBeforeEnding();
        throw;
    }
}

Outcome PuzzleEntryTool::dialogue() {
    // Any choice but X ends the warning that a second X leaves without the unsaved puzzles.
    auto then = [this](auto work) {
        return [this, work] {
            leaveWarned_ = false;
            work();
            return AfterChoice::ShowMenu;
        };
    };
    const ToolDeclaration tool{
        .startUp = {.header = kHeader,
                    .workArea = kEntryWorkArea,
                    .readsGameConfig = true,
                    .loadsCategories = true,
                    .blanksLowerScreen = true},
        .countLine = CountLine::EntryTool,
        .menu = {{'1', 10, 21, "(1) Add REGULAR Puzzles to Database", then([this] { entryCycle(session_->regular); })},
                 {'2', 11, 21, "(2) Add  BONUS  Puzzles to Database", then([this] { entryCycle(session_->bonus); })},
                 {'3', 12, 21, "(3) Update CATEGORIES Database",
                  then([this] { CategoryEditor(console_, dir_, session_->categories).run(); })}},
        .exitRow = 14,
        .exitColumn = 21,
        .promptColumn = 30,
        .otherKey = [this] { leaveWarned_ = false; },
        .mayLeave = [this] { return mayLeave(); },
    };
    return runTool(console_, dir_, tool, session_);
}

// Every accepted puzzle is in its file when an entry returns to the menu, unless a save
// failed; then X tries once more, and a second X leaves in any case.
bool PuzzleEntryTool::mayLeave() {
    bool saved = true;
    for (PuzzleDatabase* db : {&session_->regular, &session_->bonus})
        if (!unsaved(*db).empty()) saved = save(*db, leaveWarned_ ? kLeavingWithout : kChooseXAgain) && saved;
    const bool leave = saved || leaveWarned_;
    leaveWarned_ = !leave;
    return leave;
}

void PuzzleEntryTool::entryCycle(PuzzleDatabase& db) {
    if (refuseUnloaded(db)) return;
    for (;;) {
        clearWorkArea(console_, kEntryWorkArea);
        if (db.count() + 1 > db.limit()) {
            reportCap(db);
            return;
        }
        if (autosaveCounter_ >= kAutosaveEvery && !automaticSave(db)) return;
        const std::string text = textEntry(db);
        if (text.empty()) {
            saveOnEmptyText(db);
            return;
        }
        if (static_cast<int>(text.size()) < kShortestText) continue;
        if (isDuplicate(db, text)) {
            clearRow(console_, kEntryMessageRow);
            console_.writeAt(kEntryMessageRow, 24, "That is a DUPLICATE PUZZLE......");
            console_.pause(3);
            continue;
        }
        std::string category = categoryChoice(text);
        if (wantsChanges()) continue;
        accept(db, {text, std::move(category)});
    }
}

// After the regular database overflowed at start-up the bonus database was never read:
// its list is not the file, so nothing may be added to it or written from it.
bool PuzzleEntryTool::refuseUnloaded(const PuzzleDatabase& db) {
    if (db.state() != PuzzleDatabase::State::NotLoaded) return false;
    showEntryProblem(console_, *notReadWholeMessage(db, session_->regular, "No puzzles can be added to it."));
    return true;
}

void PuzzleEntryTool::reportCap(PuzzleDatabase& db) {
    clearWorkArea(console_, kEntryWorkArea);
    console_.writeAt(10, 20, "MAX NUMBER OF PUZZLES REACHED (" + listNumber(db.limit()) + ")");
    // A database that overflowed at start-up holds only the front of its file: it is
    // never written back.
    if (autosaveCounter_ > 0 && db.isWhole() && !save(db, kKeptInMemory)) return;
    console_.pause(3);
}

// The counter starts again only once the puzzles are in the file, so that a failed save
// is tried again at the next cycle.
bool PuzzleEntryTool::automaticSave(PuzzleDatabase& db) {
    if (!save(db, kKeptInMemory)) return false;
    autosaveCounter_ = 0;
    return true;
}

void PuzzleEntryTool::saveOnEmptyText(PuzzleDatabase& db) {
    if (db.kind() == PuzzleKind::Regular) {
        clearRow(console_, kEntryMessageRow);
        console_.writeAt(kEntryMessageRow, 31, "SAVING PUZZLES !");
        console_.pause(1);
    }
    save(db, kKeptInMemory);
}

std::string PuzzleEntryTool::textEntry(const PuzzleDatabase& db) {
    for (;;) {
        clearWorkArea(console_, kEntryWorkArea);
        console_.writeAt(7, 12, "Puzzle #");
        console_.writeAt(7, 20, listNumber(db.count() + 1));
        // The figure is fixed text; the limit applied is the one of the control file.
        console_.writeAt(18, 15, "MAX. PUZZLE LENGTH = 35, PRESS <ENTER> ALONE TO SAVE");
        console_.writeAt(7, 25, ": ");
        // The echo stays where the work-area clear reaches, so a refused text leaves no trace.
        const std::string text = console_.readLine("", kEntryWorkArea.column + kEntryWorkArea.width - 1);
        if (static_cast<int>(text.size()) > session_->settings.lengthLimit) continue;
        // A text too short to keep goes back to the cycle, which refuses it without a word.
        if (static_cast<int>(text.size()) >= kShortestText && !isStorable(text)) {
            refuseOnMessageRow(console_, unstorableTextReason(text));
            continue;
        }
        return upperAscii(text);
    }
}

// Same kind only, exact bytes: no trimming, no case folding.
bool PuzzleEntryTool::isDuplicate(const PuzzleDatabase& db, std::string_view text) const {
    return std::ranges::any_of(db.records(), [text](const PuzzleRecord& r) { return r.text == text; });
}

std::string PuzzleEntryTool::categoryChoice(std::string_view text) {
    const CategoryTable& table = session_->categories;
    showCategoryList(console_, table, kCategoryListRow);
    for (;;) {
        clearRow(console_, 22);
        console_.moveTo(22, 17);
        std::string answer = console_.readLine("CATEGORY # or OTHER Name: ");
        const CategoryAnswer choice = readCategoryAnswer(answer);
        if (choice.kind == CategoryAnswer::Kind::Refused) continue;
        const bool bySlot = choice.kind == CategoryAnswer::Kind::Slot;
        std::string category = bySlot ? table.slot(choice.slot) : answer;
        // A name longer than a slot would not fit the confirmation, and the import of a
        // database holding it would refuse it.
        std::optional<std::string_view> refusal;
        if (!bySlot && static_cast<int>(category.size()) > kLongestCategory)
            refusal = kCategoryTooLong;
        else if (!isStorable(category))
            refusal = bySlot ? kUnstorableSlot : unstorableTextReason(category);
        if (refusal) {
            refuseOnMessageRow(console_, *refusal);
            // The list stays whole while the question comes again.
            console_.writeAt(kEntryMessageRow, 1, categoryListRow(table, kEntryMessageRow - kCategoryListRow));
            continue;
        }
        clearRows(console_, 7, 22);
        console_.writeAt(8, 17, "Puzzle  : " + std::string(text));
        console_.writeAt(9, 17, "Category: " + category);
        return category;
    }
}

bool PuzzleEntryTool::wantsChanges() {
    clearRow(console_, kEntryMessageRow);
    console_.writeAt(kEntryMessageRow, 31, "Any Changes? <y/N>: ");
    const Key key = console_.readKey();
    return !key.special && (key.code == 'Y' || key.code == 'y');
}

// The file is not written here: the automatic save, the empty text and the cap do that.
void PuzzleEntryTool::accept(PuzzleDatabase& db, PuzzleRecord record) {
    unsaved(db).push_back(record);
    db.append(std::move(record));
    ++autosaveCounter_;
}

// A database changed under the session (edited by hand meanwhile) gets the puzzles
// typed since the last save added to what it holds now; the session goes on with it.
void PuzzleEntryTool::writeFile(PuzzleDatabase& db) {
    db = saveAdditions(dir_, db, unsaved(db), "puzzle entry save",
                       db.kind() == PuzzleKind::Regular ? kRegularSaveName : "");
    unsaved(db).clear();
}

bool PuzzleEntryTool::save(PuzzleDatabase& db, std::string_view afterFailure) {
    try {
        writeFile(db);
        return true;
    } catch (const OperatorError& e) {
        showEntryProblem(console_, e.what() + std::string(afterFailure));
        return false;
    }
}

// The console cannot be used any more: a file that cannot be written is passed over in
// silence, and the old file stays whole.
void PuzzleEntryTool::saveBeforeEnding() {
    if (!session_) return;
    for (PuzzleDatabase* db : {&session_->regular, &session_->bonus}) {
        if (unsaved(*db).empty() || !db->isWhole()) continue;
        try {
            writeFile(*db);
        } catch (const OperatorError&) {
        }
    }
}

std::vector<PuzzleRecord>& PuzzleEntryTool::unsaved(const PuzzleDatabase& db) {
    return unsaved_[db.kind() == PuzzleKind::Regular ? 0 : 1];
}

}  // namespace pzl
