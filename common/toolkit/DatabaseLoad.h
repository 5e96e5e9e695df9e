// The databases as a tool loads and shows them: the load with the capacity messages,
// and the count line of a tool's menu.
#pragma once

#include "Console.h"
#include "GameDir.h"
#include "PuzzleDatabase.h"
#include "Screen.h"

namespace pzl {

// The tools' load: the regular load refreshes the clock after each puzzle; a capacity
// failure shows its two messages, pauses 3 seconds and gives the Continue prompt.
// False after a capacity failure. Throws OperatorError when the file cannot be read.
bool loadDatabase(Console& console, const GameDir& dir, PuzzleDatabase& db, const WorkArea& area);

// "Bonus  Puzzles:" and "Regular Puzzles:" with their counts on row 7.
void showCounts(Console& console, const PuzzleDatabase& regular, const PuzzleDatabase& bonus);

}  // namespace pzl
