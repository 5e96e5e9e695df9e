// PZLMAINT's options, answered without a terminal: --help, --version, and the restore
// points (--restore-points to list them, --restore ID to go back to one).
#pragma once

#include <ostream>

#include "Arguments.h"
#include "GameDir.h"
#include "ProgramOptions.h"

namespace pzl {

extern const ProgramUsage kMenuUsage;
// --restore-points, --restore ID and -C DIR besides the suite's -h and -V.
extern const KnownOption kMenuOptions[4];

// True when the arguments ask for a restore option rather than the menu.
bool asksRestore(const Arguments& arguments);
// Answers it in the game directory; returns the exit status: 0 done, 1 refused, 2 usage error.
int runRestoreOption(const GameDir& dir, const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace pzl
