// PZLEVENT's command line: the suite's -h and -V, -C DIR, and --status, which reports
// in place of a run.
#pragma once

#include <span>
#include <string>

#include <ostream>

#include "Arguments.h"
#include "GameDir.h"
#include "ProgramOptions.h"

namespace pzl {

extern const ProgramUsage kEventUsage;
extern const KnownOption kEventOptions[6];

// --status GAME.CFG: the report, and its exit status.
int runStatusOption(const GameDir& dir, const Arguments& arguments, std::ostream& out, std::ostream& err);

// --hold / --resume: the operator's hold on the scheduled rotation, set or ended under
// the session lock; returns the exit status.
int runHoldOption(const GameDir& dir, const Arguments& arguments, std::ostream& out, std::ostream& err);

// PZLEVENT's whole command line (the words after its name): the options, then the
// report, the dry run or the run; returns the exit status. Every refusal and usage
// error goes to `err` and to the system log.
int runEventCommand(std::span<const std::string> words, std::ostream& out, std::ostream& err);

}  // namespace pzl
