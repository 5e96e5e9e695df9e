/*
 * Reads and writes the record of a restore point, decides whether a folder of the points can be
 * believed, and lists the points with why a damaged one cannot be used. scanRestorePoints turns
 * folder names into ids through pointId; listRestorePoints first checks the folder of the points,
 * then each point's folder, then reads its record through parseManifest, which accepts what
 * manifestText writes. keptContent checks a kept file against the sums the record gave.
 * restorePointLine and restoreFolderNotes turn the results into lines for the operator.
 */
#include "RestorePoints.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "EnvironmentSettings.h"
#include "RestorePointFolder.h"
#include "WholeNumber.h"

namespace pzl {
namespace {

namespace fs = std::filesystem;

// manifestText writes only this heading; parseManifest accepts it or kFirstHeading, and which one
// matched decides whether kept lines carry a size and checksum.
constexpr std::string_view kHeading = "PZL-RESTORE-POINT 2";
// Points of the first version keep no checksums; they are checked for what they hold.
constexpr std::string_view kFirstHeading = "PZL-RESTORE-POINT 1";
// Ids beyond this are no point of the suite's: the next id can never overflow.
constexpr std::uint64_t kHighestId = 1'000'000'000'000'000'000ull;

// Names separated by single spaces, none before the first; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

}  // namespace

std::optional<std::uint64_t> pointId(std::string_view name) {
    // A leading zero is refused so that each id has one spelling: "7" counts, "07" does not. The
    // 19-digit bound matches kHighestId's length, so "1000000000000000001" passes this check but
    // fails the one below.
    if (name.empty() || name.size() > 19 || name.front() == '0') return std::nullopt;
    const auto id = wholeNumber<std::uint64_t>(name);
    if (!id || *id > kHighestId) return std::nullopt;
    return id;
}

// Its st_uid is the owner untrustedFolder compares folders with.
struct stat gameDirStatus(const GameDir& dir) {
    struct stat st {};
    if (::stat(dir.path().c_str(), &st) != 0) throw OperatorError(fileErrorMessage("read", dir.path(), errno));
    return st;
}

fs::path restoreFolder(const GameDir& dir) { return dir.path() / std::string(kRestoreFolder); }

// The message has no final full stop, so a caller can add what holds: listRestorePoints adds ".
// Nothing was changed."
void refuseUntrustedRestoreFolder(const GameDir& dir, const struct stat& owner) {
    const fs::path points = restoreFolder(dir);
    if (auto why = untrustedFolder(points, owner))
        throw OperatorError("The folder of the restore points, " + points.string() + ", is not the suite's: " + *why +
                            ". Remove it, or give it to the game directory's owner with no write access for "
                            "others, and start again");
}

namespace {

// Reads one kept line of a record: "NAME SIZE CHECKSUM", or "NAME" in a first-version one.
bool takeKept(std::string_view value, bool withSums, RestorePoint& point) {
    // A first-version line is the name alone, used as it stands.
    std::string name(value);
    if (withSums) {
        // Splits from the right, so for "NAME SIZE SUM" the last two fields are taken and all
        // before them is the name. A space at index 0 is refused, as second - 1 below would wrap
        // around.
        const auto second = value.rfind(' ');
        if (second == std::string_view::npos || second == 0) return false;
        const auto first = value.rfind(' ', second - 1);
        if (first == std::string_view::npos) return false;
        const auto sum = sumFromText(value.substr(first + 1, second - first - 1), value.substr(second + 1));
        if (!sum) return false;
        name = value.substr(0, first);
        point.sums[name] = *sum;
    }
    // Both versions must name a plain game file. On false the caller replaces the whole point with
    // a damaged one, so the sum stored above does not survive.
    if (!isPlainName(name)) return false;
    point.kept.push_back(name);
    return true;
}

}  // namespace

// A missing file and a read error both come back as nothing with `problem` set.
std::optional<std::string> keptContent(const fs::path& folder, const RestorePoint& point, const std::string& name,
                                       std::string& problem) {
    std::optional<std::string> content;
    try {
        content = readOwnFile(folder / name);
    } catch (const OperatorError& e) {
        problem = e.what();
        return std::nullopt;
    }
    if (!content) {
        problem = name + " is missing from it";
        return std::nullopt;
    }
    // The sum is compared only when the record gave one: a first-version point is checked only for
    // being there and readable.
    if (auto sum = point.sums.find(name); sum != point.sums.end() && contentSum(*content) != sum->second) {
        problem = name + " in it is not the content it kept";
        return std::nullopt;
    }
    return content;
}

int restorePointsKept() { return restorePointsSetting().value; }

// Every name in `kept` must have an entry in `sums`; at() throws std::out_of_range otherwise.
std::string manifestText(const RestorePoint& point) {
    std::string text = std::string(kHeading) + "\n";
    text += "when " + point.when + "\n";
    text += "program " + point.program + "\n";
    text += "operation " + point.operation + "\n";
    for (const std::string& name : point.kept) {
        const ContentSum sum = point.sums.at(name);
        text += "kept " + name + " " + sumText(sum) + "\n";
    }
    for (const std::string& name : point.created) text += "created " + name + "\n";
    return text + "end\n";
}

// Each failure returns a fresh point holding only the id and the reason, so no half-read field
// reaches the caller. Every line, "end" included, must end in a newline.
RestorePoint parseManifest(std::string_view text, std::uint64_t id) {
    RestorePoint point;
    point.id = id;
    auto damaged = [&](std::string why) {
        RestorePoint broken;
        broken.id = id;
        broken.damage = std::move(why);
        return broken;
    };
    bool headed = false, withSums = true, ended = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) return damaged("its record is cut short");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const auto blank = line.find(' ');
        const std::string_view key = line.substr(0, blank);
        const std::string_view value = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        // Checked after the line is taken, so anything at all after "end", even an empty line,
        // makes the point damaged.
        if (ended) return damaged("its record goes on past its end");
        if (!headed) {
            if (line != kHeading && line != kFirstHeading) return damaged("its record cannot be read");
            headed = true;
            // A second heading line falls through to the keys below and is refused as a line the
            // suite never writes.
            withSums = line == kHeading;
        } else if (line == "end") {
            ended = true;
        } else if (key == "when") {
            point.when = value;
        } else if (key == "program") {
            point.program = value;
        } else if (key == "operation") {
            point.operation = value;
        } else if (key == "kept") {
            if (!takeKept(value, withSums, point)) return damaged("its record names \"" + std::string(value) + "\"");
        } else if (key == "created" && isPlainName(value)) {
            point.created.emplace_back(value);
        } else {
            return damaged("its record holds a line the suite never writes");
        }
    }
    // Empty text never enters the loop and lands here. Of the fields, only the operation must be
    // non-empty; "when" and "program" may be.
    if (!ended || point.operation.empty()) return damaged("its record is cut short");
    return point;
}

std::optional<std::string> untrustedFolder(const fs::path& folder, const struct stat& gameDir) {
    struct stat st {};
    // lstat, so that a link is reported as a link rather than followed.
    if (::lstat(folder.c_str(), &st) != 0) {
        const int err = errno;
        return "it cannot be read: " + std::string(std::strerror(err));
    }
    if (S_ISLNK(st.st_mode)) return "it is a link, not a folder of the suite's";
    if (!S_ISDIR(st.st_mode)) return "it is not a folder";
    if (st.st_mode & S_IWOTH) return "any user may write to it";
    const uid_t me = ::geteuid();
    // Root trusts only what the game directory's owner made; a user, what they or the
    // owner made.
    if (st.st_uid != gameDir.st_uid && (me == 0 || st.st_uid != me))
        return "it belongs to uid " + std::to_string(st.st_uid) + ", not to the game directory's owner";
    if (me == 0 && (st.st_mode & S_IWGRP)) return "its group may write to it";
    return std::nullopt;
}

// Builds the name only; nothing checks that the folder exists.
fs::path restorePointFolder(const GameDir& dir, std::uint64_t id) { return restoreFolder(dir) / std::to_string(id); }

RestorePointScan scanRestorePoints(const GameDir& dir) {
    RestorePointScan scan;
    std::error_code ec;
    // An absent or unreadable folder gives an empty scan; an error part-way ends the scan with
    // what was found so far.
    for (fs::directory_iterator it(restoreFolder(dir), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A name "<id>.new" with a valid id is neither a point nor a stranger: unfinished points
        // are passed over. "12.old" and "012" are strangers.
        if (const auto id = pointId(name))
            scan.ids.push_back(*id);
        else if (!name.ends_with(kUnfinishedSuffix) || !pointId(name.substr(0, name.size() - kUnfinishedSuffix.size())))
            scan.strangers.push_back(name);
    }
    // Sorting through reverse iterators gives descending ids, newest first, the order
    // contentsBefore relies on when it walks back to a point.
    std::sort(scan.ids.rbegin(), scan.ids.rend());
    std::sort(scan.strangers.begin(), scan.strangers.end());
    return scan;
}

std::vector<RestorePoint> listRestorePoints(const GameDir& dir) {
    const struct stat owner = gameDirStatus(dir);
    std::vector<RestorePoint> list;
    std::error_code ec;
    // With no folder there is no point and nothing to check; the game directory itself must still
    // be readable, as gameDirStatus throws otherwise.
    if (!fs::exists(fs::symlink_status(restoreFolder(dir), ec))) return list;
    try {
        refuseUntrustedRestoreFolder(dir, owner);
    } catch (const OperatorError& e) {
        throw OperatorError(std::string(e.what()) + ". Nothing was changed.");
    }
    for (const std::uint64_t id : scanRestorePoints(dir).ids) {
        const fs::path folder = restorePointFolder(dir, id);
        RestorePoint point;
        point.id = id;
        // A point's folder that is not the suite's makes only that point damaged; only the folder
        // of all the points stops the listing.
        if (auto why = untrustedFolder(folder, owner)) {
            point.damage = *why;
        } else {
            try {
                auto text = readOwnFile(folder / std::string(kManifestName));
                // Reading is done only through readOwnFile; no record gives nothing, which is
                // reported as "it has no record".
                point = text ? parseManifest(*text, id) : RestorePoint{id, {}, {}, {}, {}, {}, {}, "it has no record"};
            } catch (const OperatorError&) {
                point.damage = "its record cannot be read";
            }
        }
        list.push_back(std::move(point));
    }
    return list;
}

std::vector<std::string> restoreFolderNotes(const GameDir& dir) {
    std::vector<std::string> notes;
    for (const std::string& name : scanRestorePoints(dir).strangers)
        notes.push_back("note: " + (restoreFolder(dir) / name).string() +
                        " is not a restore point of the suite's; it is passed over and left as it is.");
    return notes;
}

std::string restorePointLine(const RestorePoint& point, int later) {
    // A damaged point shows only its id and why it cannot be used.
    if (!point.damage.empty()) return std::to_string(point.id) + "  (damaged: " + point.damage + ")";
    std::string line = std::to_string(point.id) + "  " + point.when + "  " + point.program + "  " + point.operation;
    if (!point.kept.empty()) line += "  files: " + joined(point.kept);
    if (!point.created.empty()) line += "  made: " + joined(point.created);
    // With later = 1 the line ends "(restoring it also undoes the 1 later change)"; with 3 it ends
    // "... 3 later changes)".
    if (later > 0)
        line +=
            "  (restoring it also undoes the " + std::to_string(later) + " later change" + (later == 1 ? ")" : "s)");
    return line;
}

}  // namespace pzl
