// The operator's hold on the scheduled rotation: while it stands, every run of PZLEVENT
// refuses (after an undone rotation, say, whose set would otherwise be rotated again at
// the next run). It is kept in the game directory, so that it lasts across runs.
#pragma once

#include <optional>
#include <string>

#include "DateTime.h"
#include "GameDir.h"

namespace pzl {

inline constexpr char kHoldFile[] = "PZLEVENT.HLD";

// Since when the rotation is held ("2026-12-13 05:57:00"), or nothing when it is not.
// Throws OperatorError when the hold cannot be read.
std::optional<std::string> heldSince(const GameDir& dir);
// "held by the operator since ...": the refusal of a run while held.
std::string holdRefusal(const std::string& since);

// Holds the rotation from `now` (an earlier hold keeps its time), or ends the hold.
// Each is the suite's bookkeeping: no restore point.
void holdRotation(const GameDir& dir, const DateTime& now);
void resumeRotation(const GameDir& dir);

}  // namespace pzl
