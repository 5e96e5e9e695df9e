/*
 * Gives PZLEVENT its configuration and its count of completions. readEventConfig throws when the
 * period settings are refused. countCompletions counts the score lines whose first set-size flags
 * are all Y, alongside the configuration's quota.
 */
#include "EventChecks.h"

#include <algorithm>

#include "PlayFiles.h"
#include "RotationChecks.h"

namespace pzl {
namespace {

bool completesSet(const ScoreLine& line, int setSize) {
    // A negative set size counts as 0, and then every line completes the set. A line with fewer
    // flags than the set size never does.
    const auto needed = static_cast<std::size_t>(std::max(setSize, 0));
    if (line.solvedFlags.size() < needed) return false;
    return std::all_of(line.solvedFlags.begin(), line.solvedFlags.begin() + static_cast<std::ptrdiff_t>(needed),
                       [](char flag) { return flag == 'Y'; });
}

}  // namespace

GameConfig readEventConfig(const GameDir& dir, std::string_view name) {
    GameConfig config = readGameConfig(dir, name, kEventConfigAdvice);
    if (auto problem = periodSettingsProblem(config, name, kRegularLimit)) throw OperatorError(*problem);
    return config;
}

Completions countCompletions(std::string_view scoreFile, const GameConfig& config) {
    Completions completions{0, config.completionQuota()};
    const int setSize = config.setSize();
    forEachScoreLine(scoreFile, [&](const ScoreLine& line) {
        if (completesSet(line, setSize)) ++completions.count;
        return true;
    });
    return completions;
}

}  // namespace pzl
