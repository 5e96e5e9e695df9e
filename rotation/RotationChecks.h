// What must hold before the files of a new period are written from the databases, by a
// rotation (PZLCHANG, PZLEVENT) or an initialisation (PZLINIT), and the words that say
// what does not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PuzzleDatabase.h"
#include "Settings.h"

namespace pzl {

// The refusals PZLEVENT logs and PZLCHANG shows when a database cannot supply a set.
inline constexpr std::string_view kTooFewRegularPuzzles = "NOT ENOUGH PUZZLES IN TIRZO DATABASE";
inline constexpr std::string_view kTooFewBonusPuzzles = "NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE";

enum class PeriodStart { Rotation, Initialisation };

// A set size below 0 or above the regular limit, or for a rotation a score-line count
// below 0 (the initialisation writes no score line then): the message names the
// configuration file, the item and its value.
std::optional<std::string> periodSettingsProblem(const GameConfig& config, std::string_view configName,
                                                 int regularLimit, PeriodStart start = PeriodStart::Rotation);

// The regular database holds a set and the bonus one a puzzle (a rotation from less
// would put empty lines into the queues).
std::optional<std::string> supplyProblem(const PuzzleDatabase& regular, const PuzzleDatabase& bonus, int setSize);

// All of it in order for a tool: both databases read whole, usable settings, and for a
// rotation enough puzzles. Nothing when the period files may be written.
std::optional<std::string> periodStartProblem(PeriodStart start, const PuzzleDatabase& regular,
                                              const PuzzleDatabase& bonus, const GameConfig& config,
                                              const ControlSettings& settings);

}  // namespace pzl
