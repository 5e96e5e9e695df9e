// PZLPUZZL --list, --find and --categories: what the databases and the category file
// hold, on standard output in the terminal's character set; the files are only read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "GameDir.h"
#include "PuzzleDatabase.h"

namespace pzl {

// Every puzzle of the database, one "TEXT,CATEGORY" line each in the file's order (the
// items as the file holds them, trailing blanks kept). 0 listed, 1 refused.
int listPuzzles(const GameDir& dir, PuzzleKind kind, std::ostream& out, std::ostream& err);
// The puzzles whose text holds every one of the words, whatever the case of their
// letters a to z, in the same form. 0 when one was found, 1 when none (or refused).
int findPuzzles(const GameDir& dir, PuzzleKind kind, const std::vector<std::string>& words, std::ostream& out,
                std::ostream& err);
// The 30 slots of the category file, one " n  Name" line each: the number in two
// columns, the slot without its trailing blanks. 0 listed, 1 refused.
int listCategories(const GameDir& dir, std::ostream& out, std::ostream& err);

}  // namespace pzl
