// PZLRECYC: appends an archive of played puzzles to the end of its database, when the
// database stays within its limit, and then deletes the archive.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "Console.h"
#include "GameDir.h"
#include "ProgramMain.h"
#include "PuzzleDatabase.h"
#include "ToolSkeleton.h"

namespace pzl {

class RecycleTool {
public:
    RecycleTool(Console& console, const GameDir& dir);

    Outcome run();

private:
    struct ArchiveFiles;  // the archive that goes back into a database, and its names

    void merge(const PuzzleDatabase& db);
    // The steps of a merge; each one that stops the merge has shown the operator why.
    std::optional<std::size_t> count(const ArchiveFiles& files);
    bool capacityTest(const PuzzleDatabase& db, std::size_t records);
    // Stages the database with the archive's records added, in the open transaction, when the
    // archive read is still the one counted.
    bool append(const PuzzleDatabase& db, const ArchiveFiles& files, std::size_t counted);

    Console& console_;
    const GameDir& dir_;
    std::optional<ToolSession> session_;
};

}  // namespace pzl
