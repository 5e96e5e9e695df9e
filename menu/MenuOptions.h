// PZLMAINT's options, answered without a terminal: --help, --version, and the restore
// points (--restore-points to list them, --restore ID to go back to one).
#pragma once

#include <ostream>

#include "GameDir.h"
#include "ProgramOptions.h"

namespace pzl {

extern const ProgramUsage kMenuUsage;

// Answers the option in the game directory; returns the exit status: 0 done, 1 refused,
// 2 usage error.
int runMenuOption(const GameDir& dir, const OptionCall& call, std::ostream& out, std::ostream& err);

}  // namespace pzl
