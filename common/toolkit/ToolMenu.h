// The menu of a tool started by the menu program: the work area cleared, the count line,
// the tool's menu lines and the choice prompt on row 18.
#pragma once

#include <initializer_list>
#include <string_view>

#include "Console.h"
#include "PuzzleDatabase.h"
#include "Screen.h"

namespace pzl {

struct MenuText {
    int row;
    int column;
    std::string_view text;
};

// "Enter Your Choice: " stands at row 18, `promptColumn`.
void showToolMenu(Console& console, const WorkArea& area, const PuzzleDatabase& regular, const PuzzleDatabase& bonus,
                  std::initializer_list<MenuText> lines, int promptColumn);

}  // namespace pzl
