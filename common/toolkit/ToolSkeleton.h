// The frame of every tool the menu program starts, declared as data: its start-up, the
// count line, its menu as a table of keys, lines and actions, and what an unknown key
// does. The menu loop, the choice prompt and the exit key exist here once.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "Console.h"
#include "GameDir.h"
#include "ProgramMain.h"
#include "ToolStartup.h"

namespace pzl {

// Where a tool goes after a menu choice.
enum class AfterChoice { ShowMenu, Leave };

struct ToolMenuItem {
    char key;  // as shown, upper case; a letter also answers to its lower case
    int row, column;
    std::string_view line;
    std::function<AfterChoice()> action;
};

// How the counts of the two databases stand on row 7.
enum class CountLine {
    Standard,   // "Bonus  Puzzles:" and "Regular Puzzles:", each with a count field
    EntryTool,  // "  BONUS Puzzles:" with a list number, then "Regular Puzzles:"
};

struct ToolDeclaration {
    ToolStartup startUp;
    CountLine countLine = CountLine::Standard;
    std::vector<ToolMenuItem> menu;
    int exitRow = 12, exitColumn = 25;  // "(X) Exit"
    int promptColumn = 27;              // "Enter Your Choice: " on row 18
    // An unknown key: nothing (the menu is shown again) unless this says more.
    std::function<void()> otherKey = {};
    // Asked on X: false keeps the tool at its menu. Nothing: X always leaves.
    std::function<bool()> mayLeave = {};
};

// Runs the start-up into `session`, then the menu until X or an action leaves; then the
// tool hands back to PZLMAINT. A start-up that could not read what it needs hands back
// at once (the problem has been shown).
Outcome runTool(Console& console, const GameDir& dir, const ToolDeclaration& tool, std::optional<ToolSession>& session);

}  // namespace pzl
