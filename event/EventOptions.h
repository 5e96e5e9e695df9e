// PZLEVENT's command line: the suite's -h and -V, -C DIR, and --status, which reports
// in place of a run.
#pragma once

#include <ostream>

#include "Arguments.h"
#include "GameDir.h"
#include "ProgramOptions.h"

namespace pzl {

extern const ProgramUsage kEventUsage;
extern const KnownOption kEventOptions[4];

// --status GAME.CFG: the report, and its exit status.
int runStatusOption(const GameDir& dir, const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace pzl
