/*
 * runTool runs the start-up, builds the accepted keys from the menu table plus 'X', and then
 * loops: draw the menu, wait for a key, dispatch it. Every way out of the loop hands control to
 * PZLMAINT.
 */
#include "ToolSkeleton.h"

#include <string>

#include "DatabaseLoad.h"
#include "Numbers.h"

namespace pzl {
namespace {

constexpr char kMenuProgram[] = "PZLMAINT";

void showMenu(Console& console, const ToolDeclaration& tool, const ToolSession& session) {
    clearWorkArea(console, tool.startUp.workArea);
    if (tool.countLine == CountLine::Standard) {
        showCounts(console, session.regular, session.bonus);
    } else {
        // The entry tool's line puts the bonus count first, as a list number.
        console.writeAt(7, 13, "  BONUS Puzzles:" + listNumber(session.bonus.count()));
        console.writeAt(7, 45, "Regular Puzzles:" + countField(session.regular.count()));
    }
    for (const ToolMenuItem& item : tool.menu) console.writeAt(item.row, item.column, item.line);
    console.writeAt(tool.exitRow, tool.exitColumn, "(X) Exit");
    console.writeAt(18, tool.promptColumn, "Enter Your Choice: ");
}

}  // namespace

Outcome runTool(Console& console, const GameDir& dir, const ToolDeclaration& tool,
                std::optional<ToolSession>& session) {
    // The session is written through the reference, so actions that capture the tool's own session
    // member see it.
    session = startTool(console, dir, tool.startUp);
    if (!session) return Outcome::startProgram(kMenuProgram);
    std::string keys;
    for (const ToolMenuItem& item : tool.menu) keys += item.key;
    keys += 'X';
    for (;;) {
        showMenu(console, tool, *session);
        // The result is read as an index: 0 for an unknown key, i for menu item i−1, keys.size()
        // for X. With two items the keys are "12X": '2' gives 2, so menu[1] runs, and 'X' gives 3.
        const auto choice = static_cast<std::size_t>(waitMenuKey(console, keys));
        if (choice == 0) {
            if (tool.otherKey) tool.otherKey();
        } else if (choice == keys.size()) {
            if (!tool.mayLeave || tool.mayLeave()) return Outcome::startProgram(kMenuProgram);
        } else if (tool.menu[choice - 1].action() == AfterChoice::Leave) {
            return Outcome::startProgram(kMenuProgram);
        }
    }
}

}  // namespace pzl
