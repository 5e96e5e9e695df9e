// A puzzle database as a script option reads it: whole, within the limit in force.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "GameDir.h"
#include "PuzzleDatabase.h"

namespace pzl {

// The database of the kind read whole, its limit the control file's (the defaults when
// there is none). Nothing when it holds more than its limit: the reason, ending with
// `refused` ("It cannot be listed."), is said on `err` as "PROGRAM: ...". Throws
// OperatorError when a file cannot be read.
std::optional<PuzzleDatabase> scriptDatabase(const GameDir& dir, PuzzleKind kind, std::string_view program,
                                             std::string_view refused, std::ostream& err);

}  // namespace pzl
