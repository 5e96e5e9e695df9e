// Carrying out a committed journal, by the commit itself or by the next start's recovery.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "GameDir.h"
#include "Journal.h"

namespace pzl {

// Where a put's files are: the target through the game directory's own name (a link
// followed), and the staged file beside it. Nothing of the journal but the two names is used.
struct PutPlaces {
    std::filesystem::path target;
    std::filesystem::path staged;
};
PutPlaces putPlaces(const GameDir& dir, const StagedPut& put);

// Each staged file still there takes its target's place, or, for a target in
// `inPlace` (exchanged with its staged file already), the displaced old file left under
// the staged name goes; each deletion is made, the restore point is published when
// `pointWhole` (otherwise its number is marked as lost), the directories are flushed and
// the journal file is removed. Every step can be repeated. False with errno set when a
// step failed; the journal then stays for the next attempt.
bool finishJournal(const GameDir& dir, const Journal& journal, const std::filesystem::path& journalFile,
                   bool pointWhole, const std::set<std::string>& inPlace = {});

}  // namespace pzl
