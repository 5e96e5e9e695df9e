// What the unattended rotation checks before it rotates, shared by the run and by its
// status report so that both judge a game directory alike.
#pragma once

#include <string_view>

#include "GameDir.h"
#include "Settings.h"

namespace pzl {

// Said at the end of every configuration error of PZLEVENT.
inline constexpr char kEventConfigAdvice[] =
    "Give PZLEVENT the name of the game configuration file (twelve items) on its command line.";

// The game configuration as PZLEVENT uses it. Throws OperatorError when the file is
// missing or short, or when its set size or score-line count cannot start a period.
GameConfig readEventConfig(const GameDir& dir, std::string_view name);

// The completions of the period in the score file against the completion quota.
struct Completions {
    int count = 0;
    int quota = 0;
    bool due() const { return count >= quota; }
};
// A score line completes the set when each of its first set-size solved flags is a capital Y.
Completions countCompletions(std::string_view scoreFile, const GameConfig& config);

}  // namespace pzl
