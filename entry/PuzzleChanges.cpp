/*
 * Carries out PZLPUZZL's script changes. Each change runs inside runScriptOption with change
 * access, gets the database through scriptDatabase, commits new file content on success and
 * reports on err. addPuzzle reads its argument as an import line and saves it with saveImport.
 * removePuzzles filters the records and rewrites the whole database. A refusal writes its reason
 * and returns kRefusedStatus without writing any file.
 */
#include "PuzzleChanges.h"

#include <optional>
#include <string>
#include <vector>

#include "ArgumentText.h"
#include "Arguments.h"
#include "Cp437.h"
#include "ImportFile.h"
#include "ScriptDatabase.h"
#include "Session.h"
#include "TerminalCharset.h"
#include "Transaction.h"

namespace pzl {
namespace {

constexpr char kProgram[] = "PZLPUZZL";
constexpr char kNothingAdded[] = "Nothing was added";

// A count of 1 gives "1 puzzle"; 0 and 2 give "0 puzzles" and "2 puzzles".
std::string puzzlesCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " puzzle" : " puzzles"); }

// Why the line read cannot be added to the database, or nothing when it can.
std::optional<std::string> additionProblem(const ImportReading& reading, const PuzzleDatabase& db) {
    // The checks run in order: the reading's problem, then a record fault, then the record count,
    // then the room left. Only the first one that applies is reported.
    if (reading.problem) return reading.problem;
    if (reading.fault) return recordFaultMessage(reading, "the puzzle given", kNothingAdded);
    // An empty line yields 0 records and a line with two puzzles yields 2; both are refused.
    if (reading.records.size() != 1)
        return "the line given holds " + puzzlesCount(reading.records.size()) + "; --add takes exactly one. " +
               kNothingAdded + ".";
    // With no room left the file already holds its limit, and the message gives both figures.
    if (roomLeft(db) < 1)
        return "MAX NUMBER OF PUZZLES REACHED: " + std::string(db.fileName()) + " holds " + std::to_string(db.count()) +
               " of " + std::to_string(db.limit()) + " puzzles. " + kNothingAdded + ".";
    return std::nullopt;
}

}  // namespace

int addPuzzle(const GameDir& dir, PuzzleKind kind, std::string_view line, std::ostream& err) {
    return runScriptOption(dir, kProgram, ScriptAccess::Changes, err, [&] {
        const auto db = scriptDatabase(dir, kind, kProgram, "Nothing can be added to it.", err);
        if (!db) return kRefusedStatus;
        const ImportReading reading = readImportText(line, {"The puzzle given", "it", kNothingAdded});
        if (auto problem = additionProblem(reading, *db)) {
            scriptMessage(err, kProgram, *problem);
            return kRefusedStatus;
        }
        // saveImport returns the database as written, so the count and the last record reported
        // are those of the new file.
        const PuzzleDatabase saved = saveImport(dir, *db, reading.records, "puzzle addition");
        scriptMessage(err, kProgram,
                      "PUZZLE ADDED to " + std::string(saved.fileName()) + ", which now holds " +
                          std::to_string(saved.count()) + ": " +
                          cp437::terminalBytes(puzzleItems(saved.records().back()), terminalIsUtf8()));
        return kDoneStatus;
    });
}

int removePuzzles(const GameDir& dir, PuzzleKind kind, std::string_view text, std::ostream& err) {
    return runScriptOption(dir, kProgram, ScriptAccess::Changes, err, [&] {
        const auto db = scriptDatabase(dir, kind, kProgram, "Nothing can be removed from it.", err);
        if (!db) return kRefusedStatus;
        // A text with no code page 437 form leaves stored empty; no record is then removed and the
        // "holds no puzzle" message follows.
        const auto stored = argumentText(text);
        std::vector<PuzzleRecord> kept;
        for (const PuzzleRecord& record : db->records())
            if (!stored || record.text != *stored) kept.push_back(record);
        const std::size_t removed = db->records().size() - kept.size();
        if (removed == 0) {
            scriptMessage(err, kProgram,
                          std::string(db->fileName()) + " holds no puzzle whose text is exactly \"" +
                              std::string(text) + "\". Nothing was removed.");
            return kRefusedStatus;
        }
        // The kept records replace the file's whole content in one commit.
        commitAs(dir, "puzzle removal", [&] { rewriteDatabase(dir, db->fileName(), databaseContent(kept)); });
        scriptMessage(err, kProgram,
                      "PUZZLES REMOVED: " + puzzlesCount(removed) + " with the text \"" + std::string(text) +
                          "\" removed from " + db->fileName() + ", which now holds " + puzzlesCount(kept.size()) + ".");
        return kDoneStatus;
    });
}

}  // namespace pzl
