/*
 * Writes and reads the manifest that describes each restore point, lists the numbered point
 * folders, formats them for the operator and puts the directory back to a chosen point. Point
 * folders are named by their decimal id. restorePointIds finds them, and listRestorePoints reads
 * each manifest through parseManifest, marking an unreadable one with an empty operation. Both
 * restorePointLine and restoreTo treat that empty operation as damage. restoreTo checks every
 * point from the chosen id on before it changes anything, then replaces or removes files inside
 * one commitAs call.
 */
#include "RestorePoints.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "Transaction.h"

namespace pzl {
namespace {

namespace fs = std::filesystem;

// The first line of every manifest; parseManifest refuses text that does not begin with exactly
// this line.
constexpr std::string_view kHeading = "PZL-RESTORE-POINT 1";
constexpr int kDefaultKept = 20;

std::optional<int> wholeNumber(std::string_view text) {
    // At most 9 digits, so atoi cannot overflow: the largest number accepted, 999999999, is below
    // the int maximum. Signs, blanks and suffixes such as ".new" give nothing.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::atoi(std::string(text).c_str());
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

}  // namespace

int restorePointsKept() {
    const char* text = std::getenv("PZL_RESTORE_POINTS");
    if (text == nullptr) return kDefaultKept;
    // A value that is not a plain whole number falls back to 20; "0" is taken as 0.
    return wholeNumber(text).value_or(kDefaultKept);
}

// Each field sits on its own line after its key and a blank, and "end" comes last; parseManifest
// accepts exactly this shape.
std::string manifestText(const RestorePoint& point) {
    std::string text = std::string(kHeading) + "\n";
    text += "when " + point.when + "\n";
    text += "program " + point.program + "\n";
    text += "operation " + point.operation + "\n";
    for (const std::string& name : point.kept) text += "kept " + name + "\n";
    for (const std::string& name : point.created) text += "created " + name + "\n";
    return text + "end\n";
}

std::optional<RestorePoint> parseManifest(std::string_view text, int id) {
    RestorePoint point;
    point.id = id;
    bool headed = false, ended = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Every line must end in a newline, so a final line without one counts as a cut-short
        // file.
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // The key is what comes before the first blank. A line with no blank is all key with an
        // empty value, so "when" alone sets an empty time.
        const auto blank = line.find(' ');
        const std::string_view key = line.substr(0, blank);
        const std::string value(blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1));
        // Checked before the line is looked at, so any line after "end" makes the manifest
        // damaged.
        if (ended) return std::nullopt;  // nothing may follow the end
        if (!headed) {
            if (line != kHeading) return std::nullopt;
            headed = true;
        } else if (line == "end") {
            ended = true;
        } else if (key == "when") {
            // A repeated key overwrites: the last when, program or operation wins.
            point.when = value;
        } else if (key == "program") {
            point.program = value;
        } else if (key == "operation") {
            point.operation = value;
        } else if (key == "kept" && !value.empty()) {
            point.kept.push_back(value);
        } else if (key == "created" && !value.empty()) {
            point.created.push_back(value);
        } else {
            // An unknown key, or kept or created with no name, makes the whole manifest damaged.
            return std::nullopt;
        }
    }
    // Empty text never reaches "end" and fails here. An empty operation is refused because it is
    // the mark listRestorePoints gives a damaged point.
    if (!ended || point.operation.empty()) return std::nullopt;
    return point;
}

fs::path restorePointFolder(const GameDir& dir, int id) {
    return dir.path() / std::string(kRestoreFolder) / std::to_string(id);
}

std::vector<int> restorePointIds(const GameDir& dir) {
    std::vector<int> ids;
    std::error_code ec;
    for (fs::directory_iterator it(dir.path() / std::string(kRestoreFolder), ec), end; !ec && it != end;
         it.increment(ec))
        // A point still being written ends in ".new"; other names are not the suite's.
        if (const auto id = wholeNumber(it->path().filename().string())) ids.push_back(*id);
    // Reverse iterators sort in descending order, so the highest id comes first. A missing folder
    // gives an empty list.
    std::sort(ids.rbegin(), ids.rend());
    return ids;
}

std::vector<RestorePoint> listRestorePoints(const GameDir& dir) {
    std::vector<RestorePoint> points;
    for (const int id : restorePointIds(dir)) {
        std::optional<RestorePoint> point;
        // A missing manifest, a read error and a parse failure all leave point empty.
        try {
            if (auto text = GameDir(restorePointFolder(dir, id)).readIfExists(kManifestName))
                point = parseManifest(*text, id);
        } catch (const OperatorError&) {
        }
        // A damaged point keeps its id and its place in the list, with an empty operation.
        points.push_back(point.value_or(RestorePoint{id, {}, {}, {}, {}, {}}));
    }
    return points;
}

std::string restorePointLine(const RestorePoint& point, int later) {
    if (point.operation.empty()) return std::to_string(point.id) + "  (damaged: its record cannot be read)";
    std::string line = std::to_string(point.id) + "  " + point.when + "  " + point.program + "  " + point.operation;
    if (!point.kept.empty()) line += "  files: " + joined(point.kept);
    if (!point.created.empty()) line += "  made: " + joined(point.created);
    // For later 1 the line ends "(restoring it also undoes the 1 later change)"; for 3 it ends
    // "...the 3 later changes)"; 0 adds nothing.
    if (later > 0)
        line +=
            "  (restoring it also undoes the " + std::to_string(later) + " later change" + (later == 1 ? ")" : "s)");
    return line;
}

void restoreTo(const GameDir& dir, int id) {
    const std::vector<RestorePoint> points = listRestorePoints(dir);
    // Damaged ids count as present here; the walk below refuses them when it reaches them.
    if (std::none_of(points.begin(), points.end(), [id](const RestorePoint& p) { return p.id == id; }))
        throw OperatorError("There is no restore point " + std::to_string(id) + " in " + dir.path().string() +
                            "; PZLMAINT --restore-points lists them. Nothing was changed.");
    // Each file touched from that point on goes back to its content before the first
    // operation that touched it: the oldest such point holds it, or says it was made.
    std::map<std::string, std::pair<int, bool>> before;  // name: the point, and whether it keeps the content
    for (const RestorePoint& point : points) {           // newest first: the oldest ends up in the map
        // The list is newest first, so the first older point ends the walk after every point from
        // id on has been seen. Example: with points 7, 6 and 5, restoring to 5: a file kept by 7
        // and by 5 ends as {5, kept}, and a file only created by 6 ends as {6, made} and is
        // deleted.
        if (point.id < id) break;
        const auto damaged = [&](const std::string& why) {
            return OperatorError("Restore point " + std::to_string(point.id) + " in " + dir.path().string() +
                                 " is damaged or incomplete (" + why + "), so the state before point " +
                                 std::to_string(id) + " cannot be put back. Nothing was changed.");
        };
        if (point.operation.empty()) throw damaged("its record cannot be read");
        const GameDir folder(restorePointFolder(dir, point.id));
        for (const std::string& name : point.kept) {
            std::error_code ec;
            // Each kept file must be present as a regular file before anything is written; a
            // missing one refuses the whole restore.
            if (!fs::is_regular_file(folder.path() / name, ec)) throw damaged(name + " is missing from it");
            before[name] = {point.id, true};
        }
        // When an older point from id on created a file that a newer one kept, the older entry
        // wins and the file is removed, since it was absent before.
        for (const std::string& name : point.created) before[name] = {point.id, false};
    }
    // Every damage check is done before this call, so a damaged point leaves the directory
    // untouched.
    commitAs(dir, "restore of point " + std::to_string(id), [&] {
        for (const auto& [name, source] : before) {
            if (source.second) {
                // The content comes from the folder of the oldest point that holds the file; the
                // map's order by name fixes the order of the replacements.
                dir.replace(name, GameDir(restorePointFolder(dir, source.first)).read(name));
            } else {
                dir.remove(name);
            }
        }
    });
}

}  // namespace pzl
