// PZLIMPRT --regular FILE / --bonus FILE: the interactive import's checks and result,
// without a terminal, as one transaction; messages on standard error.
#pragma once

#include <ostream>
#include <string>

#include "GameDir.h"
#include "PuzzleDatabase.h"

namespace pzl {

// Imports the file into the database of the kind; returns 0 when imported, 1 when
// refused (nothing changed), 2 for a fault that kept it from its work.
int runImportScript(const GameDir& dir, PuzzleKind kind, const std::string& fileName, std::ostream& err);

}  // namespace pzl
