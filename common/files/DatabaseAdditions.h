// Saving puzzles added to a database (typed in, imported) while the file may have been
// changed under the program that loaded it: the additions are applied again to what
// the file holds now, never a stale list written back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GameDir.h"
#include "PuzzleDatabase.h"

namespace pzl {

// Writes `current` (the database as loaded, with `additions` at its end) to its file as
// one transaction named `operation`, with its restore point. When the file changed
// since it was loaded, the additions are put at the end of the file as it is now, read
// afresh. Returns the database as saved. OperatorError, nothing changed and the
// additions kept in a named file, when they no longer fit or the file keeps changing.
PuzzleDatabase saveAdditions(const GameDir& dir, const PuzzleDatabase& current,
                             const std::vector<PuzzleRecord>& additions, const std::string& operation,
                             std::string_view fileName = {});

}  // namespace pzl
