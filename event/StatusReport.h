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

enum class StatusFormat { Text, Json };

// Writes the report on `out`: a table of lines, or one JSON object. Returns 0 when all is
// well, 1 when the operator must act (the set is due and a database cannot supply it, a
// database over its limit, an interrupted change waiting), each reason a line of the
// report ("To do: ..."). A play file that is missing or cannot be read is a line of the
// report. When the configuration cannot be used, its error goes to `err`, status 2.
int reportStatus(const GameDir& dir, std::string_view configName, std::ostream& out, std::ostream& err,
                 StatusFormat format = StatusFormat::Text);

}  // namespace pzl
