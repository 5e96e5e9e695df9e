// PZLPUZZL --add and --remove: one change to a database from a script, as one
// transaction with its restore point; what was done, or why not, on standard error.
#pragma once

#include <ostream>
#include <string_view>

#include "GameDir.h"
#include "PuzzleDatabase.h"

namespace pzl {

// Adds the puzzle line ("TEXT,CATEGORY"), read and tested as the import reads a line of
// its file, the text in capitals, at the end of the database. 0 added, 1 refused
// (nothing changed): the line is at fault or not one puzzle, or the database is full.
int addPuzzle(const GameDir& dir, PuzzleKind kind, std::string_view line, std::ostream& err);
// Removes every puzzle whose text is exactly the text (in code page 437, as the
// argument is converted). 0 removed, 1 when there is none (nothing changed) or refused.
int removePuzzles(const GameDir& dir, PuzzleKind kind, std::string_view text, std::ostream& err);

}  // namespace pzl
