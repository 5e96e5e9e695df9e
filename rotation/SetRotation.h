// The set rotation: ends a playing period and opens the next in ten fixed steps. The
// interactive PZLCHANG and the unattended PZLEVENT run the same steps and differ only
// in how each step is announced.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GameDir.h"
#include "PuzzleDatabase.h"
#include "Settings.h"

namespace pzl {

// Shows a step's message before the step runs.
using StepAnnouncement = std::function<void(std::string_view message)>;

// The step messages, in the order the steps run.
inline constexpr std::string_view kRotationSteps[10] = {
    ">> Remove/Save Old Puzzles",   ">> Create New TIRZO.USR File", ">> Remove/Save Old Bonus Puzzle",
    ">> Update Hall of Fame",       ">> Create New HiScore File",   ">> Create New Set of Puzzles",
    ">> Re-Write Puzzle Database",  ">> Create New Bonus Puzzle",   ">> Re-Write BONUS Database",
    ">> Create New TIRZO.SAV File",
};

// Runs the ten steps from the two databases as loaded; they are read, never changed.
// The caller has made its checks: both databases whole, the set size from 0 to the
// regular limit, the score-line count not below 0. The steps are one transaction: the
// files change all together after the tenth, or not at all. OperatorError says which
// step stopped the rotation, or that writing failed, and what is true on disk.
//
// The game plays on meanwhile: when a file the rotation read (the score file above all)
// changed before its commit, the rotation is computed again from fresh reads, its steps
// not announced again, a few times at most; then it is refused with nothing changed.
// Returns a line for each file written to in the moment of the commit itself.
std::vector<std::string> rotateSet(const GameDir& dir, const PuzzleDatabase& regular, const PuzzleDatabase& bonus,
                                   const GameConfig& config, const StepAnnouncement& announce);

}  // namespace pzl
