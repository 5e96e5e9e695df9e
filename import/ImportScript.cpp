/*
 * Runs the scripted import inside runScriptOption with change access. It loads the database of the
 * kind, reads and tests the file, checks the room, then saves and reports on `err`. Each refusal
 * writes one message and returns kRefused before anything is written.
 */
#include "ImportScript.h"

#include "ImportFile.h"
#include "ProgramOptions.h"
#include "ScriptDatabase.h"
#include "Session.h"

namespace pzl {
namespace {

constexpr int kRefused = 1;
constexpr char kProgram[] = "PZLIMPRT";

}  // namespace

int runImportScript(const GameDir& dir, PuzzleKind kind, const std::string& fileName, std::ostream& err) {
    auto say = [&err](std::string_view message) { scriptMessage(err, kProgram, message); };
    return runScriptOption(dir, kProgram, ScriptAccess::Changes, err, [&] {
        const auto db = scriptDatabase(dir, kind, kProgram, "Nothing can be imported into it.", err);
        if (!db) return kRefused;
        const ImportReading reading = readImportFile(dir, fileName);
        if (reading.problem) {
            say(*reading.problem);
            return kRefused;
        }
        if (reading.fault) {
            say(recordFaultMessage(reading, "record " + std::to_string(reading.faultyNumber) + " of " + fileName,
                                   "Nothing was imported"));
            return kRefused;
        }
        const int count = static_cast<int>(reading.records.size());
        // A database over its limit has negative room, so it refuses even an empty file; room 10
        // with 12 records is refused too.
        if (roomLeft(*db) < count) {
            say("NOT ENOUGH SPACE FOR IMPORT FILE! " + std::string(db->fileName()) + " holds " +
                std::to_string(db->count()) + " of " + std::to_string(db->limit()) + " puzzles, room for " +
                std::to_string(roomLeft(*db)) + "; " + fileName + " has " + std::to_string(count) +
                ". Nothing was imported.");
            return kRefused;
        }
        // An OperatorError from saving is not caught here.
        const PuzzleDatabase merged = saveImport(dir, *db, reading.records);
        say("FILE IMPORTED: " + std::to_string(count) + " puzzles added to " + db->fileName() + ", which now holds " +
            std::to_string(merged.count()) + ". Be sure to dupe check the .DAT files.");
        return 0;
    });
}

}  // namespace pzl
