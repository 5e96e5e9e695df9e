// Every file of the game that the suite knows by name, in one place: the store needs the
// names alone (to recognise what is the game's in the directory), the formats their
// contents.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "GameDir.h"

namespace pzl {

inline constexpr char kRegularDatabase[] = "TIRZO.DAT";
inline constexpr char kBonusDatabase[] = "BONUS.DAT";
inline constexpr char kCategoryFile[] = "TIRZO.CAT";
inline constexpr char kRegularQueue[] = "TIRZO.QUE";
inline constexpr char kBonusQueue[] = "BONUS.QUE";
inline constexpr char kRegularArchive[] = "TIRZOQUE.OLD";
inline constexpr char kBonusArchive[] = "BONUSQUE.OLD";
inline constexpr char kUserFile[] = "TIRZO.USR";
inline constexpr char kScoreFile[] = "TIRZO.SCO";
inline constexpr char kHallOfFameFile[] = "TIRZO.HOF";
inline constexpr char kSavedGameFile[] = "TIRZO.SAV";
inline constexpr char kErrorLog[] = "PZLMAINT.ERR";
inline constexpr char kControlFile[] = "PZLCNTL.DAT";

inline constexpr std::string_view kGameFiles[] = {
    kRegularDatabase, kBonusDatabase, kCategoryFile,   kRegularQueue,  kBonusQueue, kRegularArchive, kBonusArchive,
    kUserFile,        kScoreFile,     kHallOfFameFile, kSavedGameFile, kErrorLog,   kControlFile};

// When a game file is in the directory under two spellings, or two game files are one
// file (a link between them): the sentence that names them. Nothing when all is well.
std::optional<std::string> sharedGameFileProblem(const GameDir& dir);

}  // namespace pzl
