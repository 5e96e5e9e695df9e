// The permanent hall of fame: at the end of every period the first five lines of the
// score file are credited with a first to fifth place and the table is sorted by points.
#pragma once

#include <cstdint>
#include <vector>

#include "GameDir.h"
#include "PlayFiles.h"

namespace pzl {

// The points of the five places, first to fifth.
inline constexpr int kPlacePoints[5] = {10, 4, 3, 2, 1};

// Credits the players of `scoreLines` (the first five count, in file order) with places.
// A player is found by all characters of the name padded to 30, case included; a new
// player is added at the end. Fields an update does not touch keep their text as read.
void creditPlaces(std::vector<HallOfFameEntry>& table, const std::vector<ScoreLine>& scoreLines);
// Orders the table by points, highest first, by the exchange procedure the game has
// always used: equal points are exchanged too, which fixes the order among equals. The
// update sorts an index of its file with orderByPoints; this form of a whole table is
// what the tests hold that order against.
void sortByPoints(std::vector<HallOfFameEntry>& table);
// The same order for entries known by their points alone: the positions, first to last.
std::vector<std::uint32_t> orderByPoints(const std::vector<int>& points);

// Reads TIRZO.HOF and the current TIRZO.SCO (a missing file counts as empty), credits,
// sorts and rewrites TIRZO.HOF. Every player is kept. Throws OperatorError.
void updateHallOfFame(const GameDir& dir);

}  // namespace pzl
