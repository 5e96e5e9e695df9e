#include "ImportScript.h"

#include "ImportFile.h"
#include "Printable.h"
#include "ProgramOptions.h"
#include "Session.h"
#include "Settings.h"

namespace pzl {
namespace {

constexpr int kRefused = 1;

// The limits of the control file, or those PZLMAINT writes when there is none.
ControlSettings limits(const GameDir& dir) {
    if (!dir.exists(kControlFile)) return ControlSettings{};
    return readControlFile(dir);
}

}  // namespace

int runImportScript(const GameDir& dir, PuzzleKind kind, const std::string& fileName, std::ostream& err) {
    auto say = [&err](std::string_view message) {
        err << "PZLIMPRT: " << controlsEscaped(message) << '\n';
        err.flush();
    };
    try {
        const Session session = openSession(dir, "PZLIMPRT");
        if (!session.lock) {
            say(inUseMessage(dir));
            return kRefused;
        }
        if (session.recovered) say(*session.recovered);
        const ControlSettings settings = limits(dir);
        PuzzleDatabase db(kind, kind == PuzzleKind::Regular ? settings.regularLimit : settings.bonusLimit);
        if (!readDatabase(dir, db)) {
            say(*notReadWholeMessage(db, db, "Nothing can be imported into it."));
            return kRefused;
        }
        const ImportReading reading = readImportFile(dir, fileName);
        if (reading.problem) {
            say(*reading.problem);
            return kRefused;
        }
        if (reading.fault) {
            say("record " + std::to_string(reading.faultyNumber) + " of " + fileName + " (\"" +
                reading.faultyRecord->text + "\", \"" + reading.faultyRecord->category +
                "\"): " + reading.fault->message + ". Nothing was imported; correct it and try again.");
            return kRefused;
        }
        const int count = static_cast<int>(reading.records.size());
        if (roomLeft(db) < count) {
            say("NOT ENOUGH SPACE FOR IMPORT FILE! " + std::string(db.fileName()) + " holds " +
                std::to_string(db.count()) + " of " + std::to_string(db.limit()) + " puzzles, room for " +
                std::to_string(roomLeft(db)) + "; " + fileName + " has " + std::to_string(count) +
                ". Nothing was imported.");
            return kRefused;
        }
        const PuzzleDatabase merged = saveImport(dir, db, reading.records);
        say("FILE IMPORTED: " + std::to_string(count) + " puzzles added to " + db.fileName() + ", which now holds " +
            std::to_string(merged.count()) + ". Be sure to dupe check the .DAT files.");
        return 0;
    } catch (const OperatorError& e) {
        say(e.what());
        return kRefused;
    }
}

}  // namespace pzl
