// What every program does before it reads a game file: finish or discard what an
// interrupted run left in the game directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "GameDir.h"
#include "Journal.h"

namespace pzl {

// Carries out a committed journal: each staged file still there takes its target's place
// (one already gone has done so), each deletion is made, the directories are flushed and
// the journal file is removed. Every step can be repeated. False with errno set when a
// step failed; the journal then stays for the next attempt.
bool finishJournal(const Journal& journal, const std::filesystem::path& journalFile);

// Under the session lock, before any game file is read: a complete journal whose staged
// files are all whole is finished; any other journal, and every staged or temporary file
// of the suite that no complete journal names, is removed. Returns one line for the
// operator when anything was done. Throws OperatorError when a committed change cannot be
// finished: then nothing may read the game files until the cause is mended.
std::optional<std::string> recoverInterruptedChanges(const GameDir& dir);

// True when an interrupted change waits for the next start (a journal or a staged file
// is there); it only looks.
bool hasInterruptedChange(const GameDir& dir);

}  // namespace pzl
