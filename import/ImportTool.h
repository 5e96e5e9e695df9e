// PZLIMPRT: adds the puzzles of a prepared text file to the regular or the bonus
// database, all or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Console.h"
#include "GameDir.h"
#include "ImportFile.h"
#include "ProgramMain.h"
#include "PuzzleDatabase.h"
#include "RecordCheck.h"
#include "ToolSkeleton.h"

namespace pzl {

class ImportTool {
public:
    ImportTool(Console& console, const GameDir& dir);

    Outcome run();

private:
    // One import, from the kind prompt to the menu.
    void importPuzzles();
    // Nothing when Enter asks for the menu.
    std::optional<PuzzleKind> chooseKind();
    // An empty answer goes back to the kind prompt.
    std::string askFileName();
    // Reads and tests every record; nothing when the file was refused (the reason shown).
    std::optional<std::vector<PuzzleRecord>> testingPass(const std::string& fileName);
    void showErrorScreen(const PuzzleRecord& record, const RecordFault& fault);
    bool hasRoom(const PuzzleDatabase& db, int importCount);
    // Appends the records and rewrites the database file; the list in memory changes
    // only when the file has been written.
    bool mergeAndSave(PuzzleDatabase& db, const std::vector<PuzzleRecord>& records);
    void showImported();

    PuzzleDatabase& database(PuzzleKind kind);

    Console& console_;
    const GameDir& dir_;
    std::optional<ToolSession> session_;
};

}  // namespace pzl
