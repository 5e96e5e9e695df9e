// Restore points: every named operation keeps what it replaced or deleted, as hard links
// to the old files in a folder of the game directory, so that the operator can put the
// directory back as it was before it. A point is written by the operation's own
// transaction: it is there whole with the operation's change, or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameDir.h"

namespace pzl {

// The folder of the restore points. Its name begins with a full stop: it never matches
// a name of the game, and it is no game data.
inline constexpr std::string_view kRestoreFolder = ".pzlrestore";
inline constexpr std::string_view kManifestName = "MANIFEST";
// A point being written by a transaction not yet finished ends so.
inline constexpr std::string_view kUnfinishedSuffix = ".new";

struct RestorePoint {
    int id = 0;                        // grows by one with every point: the newest has the highest
    std::string when;                  // "2026-12-13 05:57:00"
    std::string program;               // "PZLCHANG"
    std::string operation;             // "set rotation"
    std::vector<std::string> kept;     // files whose content before the operation the point holds
    std::vector<std::string> created;  // files the operation made, absent before it

    bool operator==(const RestorePoint&) const = default;
};

// How many points are kept: PZL_RESTORE_POINTS (a whole number; 0 keeps none), else 20.
int restorePointsKept();

std::string manifestText(const RestorePoint& point);
// The point its manifest describes, or nothing when the manifest is damaged or cut short.
std::optional<RestorePoint> parseManifest(std::string_view text, int id);

// The ids of the points of the directory, newest first, damaged ones included.
std::vector<int> restorePointIds(const GameDir& dir);
// The points of the directory, newest first. A point whose manifest cannot be read is
// listed with its id and an empty operation: it is damaged.
std::vector<RestorePoint> listRestorePoints(const GameDir& dir);
// The folder of one point.
std::filesystem::path restorePointFolder(const GameDir& dir, int id);

// One line for the operator: the id, the date and time, the program, the operation and
// the files. `later` is how many points are newer: restoring this one undoes them too.
std::string restorePointLine(const RestorePoint& point, int later);

// Puts the directory back as it was before the operation of point `id`, undoing every
// later one with it, as one transaction that leaves a point of its own. Throws
// OperatorError, with nothing changed, when a point from `id` on is damaged or incomplete.
void restoreTo(const GameDir& dir, int id);

}  // namespace pzl
