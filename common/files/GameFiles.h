// Every file of the game that the suite knows by name, in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CategoryTable.h"
#include "GameDir.h"
#include "PlayFiles.h"
#include "PuzzleDatabase.h"
#include "Settings.h"

namespace pzl {

inline constexpr std::string_view kGameFiles[] = {
    kRegularDatabase, kBonusDatabase, kCategoryFile,   kRegularQueue,  kBonusQueue, kRegularArchive, kBonusArchive,
    kUserFile,        kScoreFile,     kHallOfFameFile, kSavedGameFile, kErrorLog,   kControlFile};

// When a game file is in the directory under two spellings, or two game files are one
// file (a link between them): the sentence that names them. Nothing when all is well.
std::optional<std::string> sharedGameFileProblem(const GameDir& dir);

}  // namespace pzl
