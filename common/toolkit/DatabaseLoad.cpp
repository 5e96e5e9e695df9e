/*
 * Loads a puzzle database for an interactive tool and shows the two databases' counts, turning a
 * load that exceeds capacity into screen messages and a Continue prompt.
 */
#include "DatabaseLoad.h"

#include <functional>

#include "Numbers.h"

namespace pzl {

bool loadDatabase(Console& console, const GameDir& dir, PuzzleDatabase& db, const WorkArea& area) {
    std::function<void()> clock;
    // Only the regular load gets a clock refresh; for a bonus database the callback stays empty.
    if (db.kind() == PuzzleKind::Regular) clock = [&console] { refreshClock(console); };
    if (readDatabase(dir, db, clock)) return true;

    // A false result here is the capacity failure; the work area is cleared before its messages
    // are drawn.
    clearWorkArea(console, area);
    console.writeAt(9, 18, capacityMessage(db.limit()));
    console.pause(3);
    console.writeAt(11, 22, std::string("PLEASE TRIM THE ") + db.fileName() + " FILE!");
    continuePrompt(console);
    return false;
}

void showCounts(Console& console, const PuzzleDatabase& regular, const PuzzleDatabase& bonus) {
    console.writeAt(7, 13, "Bonus  Puzzles:" + countField(bonus.count()));
    console.writeAt(7, 45, "Regular Puzzles:" + countField(regular.count()));
}

}  // namespace pzl
