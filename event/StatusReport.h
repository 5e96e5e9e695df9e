// PZLEVENT --status: how the game directory stands, for an operator who wants to see in
// time when the puzzles run out. A short table of plain lines that reads the same in a
// terminal and in the mail of a scheduled job. It only reads: no lock is taken, no file
// is written, and the rotation is not run.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

#include "GameDir.h"

namespace pzl {

// How many of the last lines of PZLMAINT.ERR the report shows.
inline constexpr std::size_t kStatusLogLines = 5;

// Writes the report on `out` and returns 0. A play file that is missing or cannot be
// read is a line of the report. When the configuration cannot be used, its error goes
// to `err` and the status is 2.
int reportStatus(const GameDir& dir, std::string_view configName, std::ostream& out, std::ostream& err);

}  // namespace pzl
