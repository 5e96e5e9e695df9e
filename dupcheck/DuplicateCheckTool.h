// PZLDUPCK: finds puzzle texts that occur more than once in a database, lists them and,
// when the operator agrees, deletes the earlier copies and rewrites the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Console.h"
#include "GameDir.h"
#include "ProgramMain.h"
#include "PuzzleDatabase.h"
#include "ToolSkeleton.h"

namespace pzl {

class DuplicateCheckTool {
public:
    DuplicateCheckTool(Console& console, const GameDir& dir);

    Outcome run();

private:
    // One check, from the load to the menu.
    void checkDatabase(const PuzzleDatabase& db);
    // The records of the file in file order; nothing when it cannot be read (the reason shown).
    std::optional<std::vector<PuzzleRecord>> load(const PuzzleDatabase& db);
    // The texts in the order the scan takes them.
    std::vector<std::string> sort(const std::vector<PuzzleRecord>& records);
    // The duplicates found in the sorted texts, listed in pages of eight rows.
    std::vector<std::string> scan(const std::vector<std::string>& texts);
    bool askToDelete();
    void deleteDuplicates(const PuzzleDatabase& db, const std::vector<std::string>& duplicates);

    // Reads the database file afresh, counting the records at row 10 of `counterColumn`.
    std::optional<std::vector<PuzzleRecord>> readRecords(const PuzzleDatabase& db, int counterColumn);

    Console& console_;
    const GameDir& dir_;
    std::optional<ToolSession> session_;
};

}  // namespace pzl
