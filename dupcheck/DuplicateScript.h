// PZLDUPCK --list and --delete: the duplicate check of both databases without a
// terminal. The list is the output; refusals and faults go to standard error.
#pragma once

#include <ostream>

#include "GameDir.h"

namespace pzl {

// One line a duplicated text ("TIRZO.DAT: TEXT (3 copies)"); 1 when there are
// duplicates, 0 when there are none.
int listDuplicates(const GameDir& dir, std::ostream& out, std::ostream& err);
// Removes the copies the dialogue's rule removes, in both databases, as one transaction,
// and says which ("TIRZO.DAT: removed a copy of TEXT"); 0 done, 1 refused.
int deleteDuplicates(const GameDir& dir, std::ostream& out, std::ostream& err);

}  // namespace pzl
