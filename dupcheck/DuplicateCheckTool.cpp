/*
 * PZLDUPCK's screen dialogue. run declares two menu items, each of which checks one database of
 * the session, and runTool owns the menu loop. A check refuses a database that was not read whole,
 * then reads the file afresh and counts the sorting passes. It walks the scan's steps, listing
 * each duplicate in eight-row pages, and then asks the operator. Deletion reads the file once
 * more, removes the first copy of each listed text and rewrites the file inside a commit.
 */
#include "DuplicateCheckTool.h"

#include <utility>

#include "Duplicates.h"
#include "ItemReader.h"
#include "Numbers.h"
#include "Screen.h"
#include "Transaction.h"

namespace pzl {
namespace {

constexpr HeaderInfo kHeader{"1.0", "CHECK DATABASES FOR DUPLICATES", 24};
constexpr WorkArea kArea = kDupCheckWorkArea;

// The listing: eight rows a page, each up to 45 characters from column 18.
constexpr int kListColumn = 18, kListWidth = 45;
// Rows 7 to 14: eight listing rows a page.
constexpr int kFirstListRow = 7, kLastListRow = 14;

}  // namespace

DuplicateCheckTool::DuplicateCheckTool(Console& console, const GameDir& dir) : console_(console), dir_(dir) {}

Outcome DuplicateCheckTool::run() {
    // The counts are those of the start-up load: a deletion does not change them.
    const ToolDeclaration tool{
        .startUp = {.header = kHeader, .workArea = kArea},
        .menu = {{'1', 9, 20, "(1) Check For REGULAR Puzzle Duplicates",
                  [this] { return checkDatabase(session_->regular), AfterChoice::ShowMenu; }},
                 {'2', 10, 20, "(2) Check For  BONUS  Puzzle Duplicates",
                  [this] { return checkDatabase(session_->bonus), AfterChoice::ShowMenu; }}},
        .exitColumn = 20,
    };
    return runTool(console_, dir_, tool, session_);
}

void DuplicateCheckTool::checkDatabase(const PuzzleDatabase& db) {
    // A database the start-up did not read whole is refused with the returned message before its
    // file is read.
    if (auto problem = notReadWholeMessage(db, session_->regular, "It cannot be checked.")) {
        showProblem(console_, kArea, *problem);
        return;
    }
    // The check works on the file as it is now, not on the records held by the session.
    auto records = load(db);
    if (!records) return;
    const std::vector<std::string> texts = sort(*records);
    const std::vector<std::string> duplicates = scan(texts);
    // With no duplicates found, the question is never asked.
    if (duplicates.empty() || !askToDelete()) return;
    deleteDuplicates(db, duplicates);
}

std::optional<std::vector<PuzzleRecord>> DuplicateCheckTool::readRecords(const PuzzleDatabase& db, int counterColumn) {
    std::string data;
    try {
        data = dir_.read(db.fileName());
    } catch (const OperatorError& e) {
        showProblem(console_, kArea, std::string(e.what()) + ". The database was not changed.");
        return std::nullopt;
    }
    std::vector<PuzzleRecord> records;
    ItemReader reader(data, BlankLines::AreSkipped);
    // The counter follows the label: "LOADING DATABASE...." (20 characters, from column 27) ends
    // at column 46, so load counts at 47. "Reloading Puzzle Database:" (26 characters, from column
    // 24) ends at 49, so the reload counts at 50.
    while (auto pair = readPair(reader)) {
        records.push_back({std::move(pair->first), std::move(pair->second)});
        console_.writeAt(10, counterColumn, listNumber(static_cast<int>(records.size())));
        refreshClock(console_);
    }
    return records;
}

std::optional<std::vector<PuzzleRecord>> DuplicateCheckTool::load(const PuzzleDatabase& db) {
    clearWorkArea(console_, kArea);
    console_.writeAt(10, 27, "LOADING DATABASE....");
    return readRecords(db, 47);
}

// The passes of the exchange sort the game's tool made are counted on the screen; the
// order itself is sortedTexts'.
std::vector<std::string> DuplicateCheckTool::sort(const std::vector<PuzzleRecord>& records) {
    console_.writeAt(12, 27, "Sorting Database....");
    // Shows passes 1 to n−1, so 5 records show 4 passes, and 0 or 1 records show none.
    for (std::size_t pass = 1; pass < records.size(); ++pass) {
        console_.writeAt(12, 47, listNumber(static_cast<int>(pass)));
        refreshClock(console_);
    }
    console_.pause(1);
    return sortedTexts(records);
}

std::vector<std::string> DuplicateCheckTool::scan(const std::vector<std::string>& texts) {
    clearWorkArea(console_, kArea);
    console_.writeAt(18, 27, "Checking Puzzle # ");
    std::vector<std::string> duplicates;
    // The row starts one above the list, so the first duplicate lands on row 7. The ninth would go
    // past row 14, so it prompts, blanks the eight rows with 45 spaces each and starts again at
    // row 7.
    int row = kFirstListRow - 1;
    for (const ScanStep& step : scanSorted(texts)) {
        refreshClock(console_);
        // The number shown counts from 1. Positions the scan passes over after a duplicate are
        // never shown.
        console_.writeAt(18, 45, listNumber(static_cast<int>(step.position + 1)));
        if (!step.duplicate) continue;
        const std::string& text = texts[step.position];
        if (++row > kLastListRow) {
            continuePrompt(console_);
            for (int r = kFirstListRow; r <= kLastListRow; ++r)
                console_.writeAt(r, kListColumn, std::string(kListWidth, ' '));
            row = kFirstListRow;
        }
        // Longer texts, which only a hand-edited file holds, are cut to the listing's width.
        console_.writeAt(row, kListColumn, std::string_view(text).substr(0, kListWidth));
        // Every duplicate found is kept, however many: none may be lost for want of room.
        duplicates.push_back(text);
    }
    refreshClock(console_);
    // The closing prompt comes even when nothing was found, so the operator sees the result before
    // the question or the menu.
    continuePrompt(console_);
    return duplicates;
}

bool DuplicateCheckTool::askToDelete() {
    clearWorkArea(console_, kArea);
    console_.writeAt(18, 14, "Shall I Delete the Duplicates Automatically? <Y/n>: ");
    const Key key = console_.readKey();
    // Enter, 'Y' or 'y' means yes; any other key, special keys included, means no.
    return key.isEnter() || (!key.special && (key.code == 'Y' || key.code == 'y'));
}

void DuplicateCheckTool::deleteDuplicates(const PuzzleDatabase& db, const std::vector<std::string>& duplicates) {
    clearWorkArea(console_, kArea);
    console_.writeAt(10, 24, "Reloading Puzzle Database:");
    // The file is read again here, so the deletion applies to its current contents.
    auto records = readRecords(db, 50);
    if (!records) return;

    console_.writeAt(12, 24, "Deleting Duplicate Puzzle:");
    // The countdown is only shown; the records are removed in one call below.
    for (int toGo = static_cast<int>(duplicates.size()); toGo > 0; --toGo) {
        console_.writeAt(12, 51, listNumber(toGo));
        refreshClock(console_);
    }
    const std::vector<PuzzleRecord> kept = withoutDuplicates(std::move(*records), duplicates);
    try {
        // A failure in the commit is shown in the work area, and the tool goes back to its menu.
        commitAs(dir_, "duplicate deletion", [&] { rewriteDatabase(dir_, db.fileName(), databaseContent(kept)); });
    } catch (const OperatorError& e) {
        showProblem(console_, kArea, e.what());
    }
}

}  // namespace pzl
