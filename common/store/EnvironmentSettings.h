// The suite's settings from the environment. A value that is set but not valid is never
// taken on a guess: the default is used, and the problem says so, naming both.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace pzl {

template <typename Value>
struct Setting {
    Value value;
    std::optional<std::string> problem;  // set and not valid: what was found, and what is used
};

// PZL_RESTORE_POINTS: how many restore points are kept, a whole number (0 keeps none);
// 20 when unset. A value that is not a whole number keeps every point: pruning to fewer
// than the operator meant would delete what cannot be made again.
inline constexpr int kDefaultRestorePoints = 20;
inline constexpr int kEveryRestorePoint = std::numeric_limits<int>::max();
Setting<int> restorePointsSetting();
// PZL_PAUSE_SCALE: the factor of every pause, a plain decimal number from 0 to 100
// ("0", "0.5", "2"); 1 when unset.
inline constexpr double kLargestPauseScale = 100.0;
Setting<double> pauseScaleSetting();
// PZL_TERMINAL_CHARSET: what the terminal shows, "UTF-8" or "CP437" (case, and a dash,
// as one likes); nothing when unset or not valid (the locale decides then).
enum class TerminalCharset { Utf8, Cp437 };
Setting<std::optional<TerminalCharset>> terminalCharsetSetting();

// The problem of every setting that is set but not valid, for the program to say once.
std::vector<std::string> environmentProblems();

}  // namespace pzl
