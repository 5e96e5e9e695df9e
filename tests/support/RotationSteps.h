// The messages of the ten rotation steps, in order, as the operator reads them: shown by
// PZLCHANG, printed by PZLEVENT. Written here, not taken from the program, so that a
// change to the program's table shows up as a failing test.
#pragma once

namespace pzl::test {

inline constexpr const char* kExpectedRotationSteps[] = {
    ">> Remove/Save Old Puzzles",   ">> Create New TIRZO.USR File", ">> Remove/Save Old Bonus Puzzle",
    ">> Update Hall of Fame",       ">> Create New HiScore File",   ">> Create New Set of Puzzles",
    ">> Re-Write Puzzle Database",  ">> Create New Bonus Puzzle",   ">> Re-Write BONUS Database",
    ">> Create New TIRZO.SAV File",
};

}  // namespace pzl::test
