// The control file written by the menu program and the values taken from the game's
// own configuration file.
#pragma once

#include <string>
#include <string_view>

#include "GameDir.h"
#include "GameFiles.h"

namespace pzl {

inline constexpr int kRegularLimit = 600;
inline constexpr int kBonusLimit = 100;
inline constexpr int kLengthLimit = 35;
inline constexpr int kDuplicateLimit = 100;

struct ControlSettings {
    std::string configName;
    int regularLimit = kRegularLimit;
    int bonusLimit = kBonusLimit;
    int lengthLimit = kLengthLimit;
    int duplicateLimit = kDuplicateLimit;
};

// The three values of the game configuration the suite uses, held as the texts read.
struct GameConfig {
    std::string scoreLineCountText;   // item 6
    std::string setSizeText;          // item 7
    std::string completionQuotaText;  // item 9

    int scoreLineCount() const;
    int setSize() const;
    int completionQuota() const;
};

// The five lines: the name in upper case (quoted when it holds a comma), then the four
// limits as number text. Throws OperatorError for a name that cannot be read back whole.
std::string controlFileContent(std::string_view configName);
void writeControlFile(const GameDir& dir, std::string_view configName);
// The control file goes when the menu is left: the next start must name a configuration.
void deleteControlFile(const GameDir& dir);
// Throws OperatorError when the file is missing, unreadable or holds fewer than five items.
ControlSettings readControlFile(const GameDir& dir);
// The control file's settings, or those PZLMAINT writes when there is none (a script
// option run in a game directory the menu is not open on).
ControlSettings controlSettingsOrDefaults(const GameDir& dir);
ControlSettings parseControlFile(std::string_view content);
// Throws OperatorError when the file is missing, unreadable or holds fewer than twelve
// items; the message ends with `whatToDo`, the advice that fits the program reading it.
inline constexpr char kGameConfigAdvice[] = "Name the game configuration file (twelve items) when you start PZLMAINT.";
GameConfig readGameConfig(const GameDir& dir, std::string_view name, std::string_view whatToDo = kGameConfigAdvice);
// The same from the file's content; `name` is named in the error.
GameConfig parseGameConfig(std::string_view content, std::string_view name,
                           std::string_view whatToDo = kGameConfigAdvice);

// Upper-cases the letters a to z only; every other byte stays as it is.
// The game configuration file's name as the suite looks it up: its file part in
// capitals, as the game's own names are; a folder before it is kept as typed.
std::string configFileName(std::string_view name);
std::string upperAscii(std::string_view text);

}  // namespace pzl
