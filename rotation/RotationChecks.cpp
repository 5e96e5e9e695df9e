/*
 * Checks made before the files of a new period are written, each giving the operator's message or
 * nothing. periodStartProblem runs them in a fixed order and stops at the first that fails: both
 * databases read whole, then the settings, then, for a rotation only, the supply of puzzles.
 */
#include "RotationChecks.h"

namespace pzl {

std::optional<std::string> periodSettingsProblem(const GameConfig& config, std::string_view configName,
                                                 int regularLimit, PeriodStart start) {
    const int setSize = config.setSize();
    // The message quotes setSizeText, the item as read, so the operator sees the value they wrote;
    // with a limit of 600, a set size of 601 or -1 is refused here.
    if (setSize < 0 || setSize > regularLimit)
        return "The set size in " + std::string(configName) + " (item 7) is " + config.setSizeText +
               "; it must be from 0 to " + std::to_string(regularLimit) + ". No file was changed.";
    // Only a rotation writes score lines, so only a rotation checks their count.
    if (start == PeriodStart::Rotation && config.scoreLineCount() < 0)
        return "The score-line count in " + std::string(configName) + " (item 6) is " + config.scoreLineCountText +
               "; it must not be below 0. No file was changed.";
    return std::nullopt;
}

std::optional<std::string> supplyProblem(const PuzzleDatabase& regular, const PuzzleDatabase& bonus, int setSize) {
    // A set size of 0 passes with any regular count; the bonus database always needs at least one
    // puzzle.
    if (regular.count() < setSize) return std::string(kTooFewRegularPuzzles);
    if (bonus.count() < 1) return std::string(kTooFewBonusPuzzles);
    return std::nullopt;
}

std::optional<std::string> periodStartProblem(PeriodStart start, const PuzzleDatabase& regular,
                                              const PuzzleDatabase& bonus, const GameConfig& config,
                                              const ControlSettings& settings) {
    const std::string_view refused = start == PeriodStart::Rotation
                                         ? "No rotation can be written from it. No file was changed."
                                         : "The initialisation would lose puzzles. No file was changed.";
    // The first database not read whole ends the checks, so the settings are judged only once both
    // lists are complete.
    for (const PuzzleDatabase* db : {&regular, &bonus})
        if (auto problem = notReadWholeMessage(*db, regular, refused)) return problem;
    if (auto problem = periodSettingsProblem(config, settings.configName, settings.regularLimit, start)) return problem;
    // An initialisation skips the supply check, so databases with fewer puzzles than the set pass.
    if (start == PeriodStart::Rotation) return supplyProblem(regular, bonus, config.setSize());
    return std::nullopt;
}

}  // namespace pzl
