// PZLDUPCK --list, --list --similar and --delete: the duplicate check without a terminal.
// The list is the output; refusals and faults go to standard error.
#pragma once

#include <ostream>

#include "GameDir.h"
#include "PuzzleDatabase.h"

namespace pzl {

// One line a duplicated text of either database ("TIRZO.DAT: TEXT (3 copies)"); 1 when
// there are duplicates, 0 when there are none.
int listDuplicates(const GameDir& dir, std::ostream& out, std::ostream& err);
// The texts of the database that are alike (SimilarTexts.h), a group at a time: a line
// "TIRZO.DAT: KEY (n puzzles)", then each member "  line 12: TEXT,CATEGORY", the
// puzzle's number in the file and its items, in the terminal's character set. 1 when
// there is a group, 0 when none.
int listSimilar(const GameDir& dir, PuzzleKind kind, std::ostream& out, std::ostream& err);
// Leaves one copy of every text, the first in file order, in both databases, as one
// transaction, and says which went ("TIRZO.DAT: removed a copy of TEXT"); 0 done,
// 1 refused.
int deleteDuplicates(const GameDir& dir, std::ostream& out, std::ostream& err);

}  // namespace pzl
