// PZLPUZZL: typed entry of regular and bonus puzzles, appended to TIRZO.DAT and
// BONUS.DAT, and the category editor behind menu choice (3).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Console.h"
#include "GameDir.h"
#include "ProgramMain.h"
#include "ToolSkeleton.h"

namespace pzl {

class PuzzleEntryTool {
public:
    PuzzleEntryTool(Console& console, const GameDir& dir);

    // Ends by starting PZLMAINT. A Ctrl-C or a lost connection (pzl::Interrupted) passes
    // through, after the accepted puzzles have been saved wherever their file may be written.
    Outcome run();

private:
    Outcome dialogue();
    bool mayLeave();

    void entryCycle(PuzzleDatabase& db);
    bool refuseUnloaded(const PuzzleDatabase& db);
    void reportCap(PuzzleDatabase& db);
    bool automaticSave(PuzzleDatabase& db);
    void saveOnEmptyText(PuzzleDatabase& db);
    std::string textEntry(const PuzzleDatabase& db);
    bool isDuplicate(const PuzzleDatabase& db, std::string_view text) const;
    std::string categoryChoice(std::string_view text);
    bool wantsChanges();
    void accept(PuzzleDatabase& db, PuzzleRecord record);

    void writeFile(PuzzleDatabase& db);
    // Writes the file; a failure is shown with `afterFailure` added to its message.
    bool save(PuzzleDatabase& db, std::string_view afterFailure);
    void saveBeforeEnding();
    std::vector<PuzzleRecord>& unsaved(const PuzzleDatabase& db);

    Console& console_;
    const GameDir& dir_;
    std::optional<ToolSession> session_;
    // Puzzles accepted since the last automatic save, of both kinds together.
    int autosaveCounter_ = 0;
    // Per kind (regular, bonus): accepted puzzles not yet in the file.
    std::array<std::vector<PuzzleRecord>, 2> unsaved_{};
    // X was chosen while puzzles could not be saved; a second X leaves without them.
    bool leaveWarned_ = false;
};

}  // namespace pzl
