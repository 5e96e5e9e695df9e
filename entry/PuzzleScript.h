// PZLPUZZL from a script: which of its options the command line asks for, and that one
// carried out without a terminal.
#pragma once

#include <optional>
#include <ostream>

#include "Arguments.h"

namespace pzl {

// The exit status of the option asked for, a usage error's included; nothing when the
// command line asks for the dialogue. Lists go to `out`, messages to `err`.
std::optional<int> runPuzzleScript(const Arguments& arguments, const ProgramUsage& usage, std::ostream& out,
                                   std::ostream& err);

}  // namespace pzl
