// Restore points: every named operation keeps what it replaced or deleted, as hard links
// to the old files in a folder of the game directory, so that the operator can put the
// directory back as it was before it. A point is written by the operation's own
// transaction: it is there whole with the operation's change, or not at all.
//
// Nothing in the folder is believed unchecked: a point is used only when its folder is
// the suite's (a real folder, of the game directory's owner, that no other user may
// write to), its record names only plain game-file names, and every kept file is a
// regular file whose size and checksum are those its record gives.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileSteps.h"
#include "GameDir.h"
#include "Journal.h"

namespace pzl {

// The folder of the restore points. Its name begins with a full stop: it never matches
// a name of the game, and it is no game data.
inline constexpr std::string_view kRestoreFolder = ".pzlrestore";
inline constexpr std::string_view kManifestName = "MANIFEST";
// A point being written by a transaction not yet finished ends so.
inline constexpr std::string_view kUnfinishedSuffix = ".new";

struct RestorePoint {
    std::uint64_t id = 0;              // grows by one with every point: the newest has the highest
    std::string when;                  // "2026-12-13 05:57:00"
    std::string program;               // "PZLCHANG"
    std::string operation;             // "set rotation"
    std::vector<std::string> kept;     // files whose content before the operation the point holds
    std::vector<std::string> created;  // files the operation made, absent before it
    // The size and checksum of each kept file; a point of an earlier version has none.
    std::map<std::string, ContentSum> sums;
    std::string damage;  // why the point cannot be used; empty when it can

    bool operator==(const RestorePoint&) const = default;
};

// How many points are kept: PZL_RESTORE_POINTS (a whole number; 0 keeps none), else 20.
int restorePointsKept();

std::string manifestText(const RestorePoint& point);
// The point its record describes; `damage` says what is wrong when the record is
// damaged, cut short or names what the suite never writes.
RestorePoint parseManifest(std::string_view text, std::uint64_t id);

// Why a folder of the restore points cannot be trusted (a link, not a folder, another
// user's, writable by others), or nothing. `gameDir` is the game directory's status.
std::optional<std::string> untrustedFolder(const std::filesystem::path& folder, const struct stat& gameDir);

// What the folder of the restore points holds: the points' ids (newest first, damaged
// ones included) and the names in it that are no point of the suite's.
struct RestorePointScan {
    std::vector<std::uint64_t> ids;
    std::vector<std::string> strangers;
};
RestorePointScan scanRestorePoints(const GameDir& dir);
// The points of the directory, newest first; a damaged one says why.
std::vector<RestorePoint> listRestorePoints(const GameDir& dir);
// One line for each name in the folder that is not a point of the suite's: passed over.
std::vector<std::string> restoreFolderNotes(const GameDir& dir);
// The folder of one point.
std::filesystem::path restorePointFolder(const GameDir& dir, std::uint64_t id);

// One line for the operator: the id, the date and time, the program, the operation and
// the files. `later` is how many points are newer: restoring this one undoes them too.
std::string restorePointLine(const RestorePoint& point, int later);

// A point written for a transaction, in its unfinished folder: the journal records it,
// and the commit flushes its files.
struct StagedPoint {
    std::filesystem::path folder;
    PointRecord record;
    std::vector<NewFile> files;  // the copies made where a hard link could not be, and the manifest
};
// One file the transaction changes: where the name leads now, and whether it is given
// a content (a deleted file that did not exist is neither kept nor made).
struct ChangedFile {
    std::filesystem::path located;  // the game directory's own name for it
    std::filesystem::path actual;   // where it is written: the file a link leads to
    bool written;
};
// Writes the point for the changes into "<id>.new". Throws OperatorError before anything
// is committed; the caller removes the folder when the transaction is abandoned.
StagedPoint stageRestorePoint(const GameDir& dir, const std::vector<ChangedFile>& changes, std::string program,
                              std::string operation);
// True when the unfinished (or already published) point holds every file and the record
// as the journal gives them.
bool pointIsWhole(const GameDir& dir, const PointRecord& record);
// Gives the unfinished point its name. A point that is not whole is never published: an
// empty folder takes its number instead, so that the gap it leaves is seen as a damaged
// point and no restore reaches past it. False with errno set when a step failed.
bool publishPoint(const GameDir& dir, const PointRecord& record, bool whole);
// Removes the oldest points beyond the newest `kept`. A failure leaves them to the next
// prune.
void pruneRestorePoints(const GameDir& dir, int kept);

// Puts the directory back as it was before the operation of point `id`, undoing every
// later one with it, as one transaction that leaves a point of its own. Every point and
// kept file it needs is checked first: OperatorError, with nothing changed, when one is
// missing, damaged or not the suite's. Returns the restore's own point, if it kept one
// (none when nothing had to change, or when no points are kept).
std::optional<std::uint64_t> restoreTo(const GameDir& dir, std::uint64_t id);

}  // namespace pzl
