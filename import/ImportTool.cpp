#include "ImportTool.h"

#include "Numbers.h"
#include "Screen.h"
#include "Settings.h"
#include "Transaction.h"

namespace pzl {
namespace {

constexpr HeaderInfo kHeader{"1.1", "IMPORT PUZZLE FILES", 27};
constexpr WorkArea kArea = kStandardWorkArea;

constexpr int kItemColumn = 17;     // where a record's text and category start on the error screen
constexpr int kMessageColumn = 20;  // where the error message stands beside them
// Up to the last column the work-area clear blanks, so that the next screen is clean.
constexpr std::size_t kItemRoom = 72 - kItemColumn + 1;

// A longer text is shown cut: it would stay behind on the next screens, then overwrite the frame.
std::string fitted(std::string_view item) {
    if (item.size() <= kItemRoom) return std::string(item);
    return std::string(item.substr(0, kItemRoom - 3)) + "...";
}

// One line of the error screen: label and item, and the message at column 20 of the same
// row when the item ends before that column, else of the next row.
void showItem(Console& console, int row, std::string_view label, std::string_view item, const char* message) {
    const std::string shown = fitted(item);
    console.writeAt(row, 7, std::string(label) + shown);
    if (message == nullptr) return;
    const int end = kItemColumn + static_cast<int>(shown.size()) - 1;
    console.writeAt(end < kMessageColumn ? row : row + 1, kMessageColumn, message);
}

}  // namespace

ImportTool::ImportTool(Console& console, const GameDir& dir) : console_(console), dir_(dir) {}

Outcome ImportTool::run() {
    const ToolDeclaration tool{
        .startUp = {.header = kHeader, .workArea = kArea},
        .menu = {{'1', 10, 25, "(1) Import a Puzzle File", [this] { return importPuzzles(), AfterChoice::ShowMenu; }}},
    };
    return runTool(console_, dir_, tool, session_);
}

PuzzleDatabase& ImportTool::database(PuzzleKind kind) {
    return kind == PuzzleKind::Regular ? session_->regular : session_->bonus;
}

void ImportTool::importPuzzles() {
    for (;;) {
        auto kind = chooseKind();
        if (!kind) return;
        PuzzleDatabase& db = database(*kind);
        // After the regular database overflowed at start-up the bonus database was never
        // read: writing it would replace the file by the imported puzzles alone.
        if (db.state() == PuzzleDatabase::State::NotLoaded) {
            showProblem(console_, kArea,
                        *notReadWholeMessage(db, session_->regular, "Nothing can be imported into it."));
            return;
        }
        const std::string fileName = askFileName();
        if (fileName.empty()) continue;

        auto records = testingPass(fileName);
        if (!records) return;
        const int importCount = static_cast<int>(records->size());
        if (!hasRoom(db, importCount)) return;
        if (mergeAndSave(db, *records)) showImported();
        return;
    }
}

std::optional<PuzzleKind> ImportTool::chooseKind() {
    for (;;) {
        clearWorkArea(console_, kArea);
        console_.writeAt(18, 11, "IMPORT: (B)onus Puzzle, (R)egular Puzzle or [ENTER] to Quit");
        const Key key = console_.readKey();
        if (key.special) continue;
        if (key.isEnter()) return std::nullopt;
        if (key.code == 'B' || key.code == 'b') return PuzzleKind::Bonus;
        if (key.code == 'R' || key.code == 'r') return PuzzleKind::Regular;
    }
}

std::string ImportTool::askFileName() {
    clearWorkArea(console_, kArea);
    console_.moveTo(18, 12);
    // Inside the prompt box: the echo scrolls before the box's side, where the work-area
    // clear still reaches.
    return console_.readLine("Enter Filename to Import: ", kArea.promptColumn + kArea.promptWidth - 1);
}

std::optional<std::vector<PuzzleRecord>> ImportTool::testingPass(const std::string& fileName) {
    ImportReading reading = readImportFile(dir_, fileName, [&](int number) {
        if (number == 0) {
            clearWorkArea(console_, kArea);
            console_.writeAt(18, 25, "Reading Puzzle Import #");
            return;
        }
        refreshClock(console_);
        console_.writeAt(18, 48, listNumber(number));
    });
    if (reading.problem) {
        showProblem(console_, kArea, *reading.problem);
        return std::nullopt;
    }
    if (reading.fault) {
        showErrorScreen(*reading.faultyRecord, *reading.fault);
        return std::nullopt;
    }
    return std::move(reading.records);
}

void ImportTool::showErrorScreen(const PuzzleRecord& record, const RecordFault& fault) {
    clearWorkArea(console_, kArea);
    const bool puzzleWrong = fault.item == RecordFault::Item::Puzzle;
    showItem(console_, 7, "  Puzzle: ", record.text, puzzleWrong ? fault.message.c_str() : nullptr);
    showItem(console_, 10, "Category: ", record.category, puzzleWrong ? nullptr : fault.message.c_str());
    console_.writeAt(13, 20, "PLEASE CORRECT AND TRY AGAIN!");
    continuePrompt(console_);
}

bool ImportTool::hasRoom(const PuzzleDatabase& db, int importCount) {
    // A database over its limit has a room below 0 and so takes no import at all.
    const int room = roomLeft(db);
    if (room >= importCount) return true;

    clearWorkArea(console_, kArea);
    console_.writeAt(7, 22, "Maximum Capacity  of Database:" + listNumber(db.limit()));
    console_.writeAt(8, 22, "Number of Puzzles in Database:" + listNumber(db.count()));
    console_.writeAt(9, 22, "     Open Records in Database:" + listNumber(room));
    console_.writeAt(10, 22, "Number Puzzles in Import File:" + listNumber(importCount));
    console_.writeAt(13, 23, "NOT ENOUGH SPACE FOR IMPORT FILE!");
    continuePrompt(console_);
    return false;
}

bool ImportTool::mergeAndSave(PuzzleDatabase& db, const std::vector<PuzzleRecord>& records) {
    try {
        db = saveImport(dir_, db, records);
    } catch (const OperatorError& e) {
        showProblem(console_, kArea, std::string(e.what()) + " Nothing was imported.");
        return false;
    }
    return true;
}

void ImportTool::showImported() {
    clearWorkArea(console_, kArea);
    console_.writeAt(10, 12, "FILE IMPORTED... Be Sure to Dupe Check the .DAT files");
    continuePrompt(console_);
}

}  // namespace pzl
