// What every program does before it reads a game file: finish or discard what an
// interrupted run left in the game directory.
#pragma once

#include <optional>
#include <string>

#include "GameDir.h"

namespace pzl {

// Under the session lock, before any game file is read: a complete journal whose staged
// files are all whole is finished (its restore point published only when it is whole
// too); any other journal, and every staged or temporary file of the suite that no
// complete journal names, is removed, also beside a game file that is a link into
// another folder. Returns one line for the operator when anything was done.
//
// Throws OperatorError, with nothing done, when a journal is sealed but names what the
// store never writes (someone else wrote it), and when a committed change cannot be
// finished: then nothing may read the game files until the operator has looked.
std::optional<std::string> recoverInterruptedChanges(const GameDir& dir);

// True when an interrupted change waits for the next start (a journal or a staged file
// is there); it only looks.
bool hasInterruptedChange(const GameDir& dir);

}  // namespace pzl
