/*
 * Draws a tool's menu screen in order: clears the work area, shows both database counts, writes
 * each given text, then puts the choice prompt on row 18.
 */
#include "ToolMenu.h"

#include "DatabaseLoad.h"

namespace pzl {

void showToolMenu(Console& console, const WorkArea& area, const PuzzleDatabase& regular, const PuzzleDatabase& bonus,
                  std::initializer_list<MenuText> lines, int promptColumn) {
    clearWorkArea(console, area);
    showCounts(console, regular, bonus);
    for (const MenuText& line : lines) console.writeAt(line.row, line.column, line.text);
    console.writeAt(18, promptColumn, "Enter Your Choice: ");
}

}  // namespace pzl
