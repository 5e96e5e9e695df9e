// PZLEVENT's options: --status, --help and --version, answered in place of a run.
#pragma once

#include <ostream>

#include "GameDir.h"
#include "ProgramOptions.h"

namespace pzl {

extern const ProgramUsage kEventUsage;

// Answers the option and returns the exit status.
int runEventOption(const GameDir& dir, const OptionCall& call, std::ostream& out, std::ostream& err);

}  // namespace pzl
