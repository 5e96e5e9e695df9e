/*
 * Builds the status report of a game directory, for text or JSON output. gatherStatus takes the
 * configuration's figures and the restore points, then one line per game file through fileStatus,
 * which turns an absent file into Missing and an OperatorError into Unreadable. The score line has
 * to be gathered first, since it sets the shared `due` flag that fileReasons reads later. The file
 * problems, the rotation hold, an interrupted change, a shared-file problem and the run's own
 * refusal then fill mustAct. reportStatus returns 0 when mustAct is empty and 1 otherwise, or
 * kUsageErrorStatus when the configuration cannot be read.
 */
#include "StatusReport.h"

#include <algorithm>
#include <functional>

#include "EventChecks.h"
#include "EventRun.h"
#include "GameFiles.h"
#include "PlayFiles.h"
#include "Printable.h"
#include "ProgramOptions.h"
#include "PuzzleDatabase.h"
#include "Recovery.h"
#include "RotationHold.h"
#include "Session.h"

namespace pzl {
namespace {

using State = FileStatus::State;

// "1 puzzle", "2 puzzles": the word after a count.
std::string noun(std::int64_t count, std::string_view word) { return std::string(word) + (count == 1 ? "" : "s"); }

// The line of a file that `look` describes: missing when it gives nothing, unreadable
// with the reason when the file cannot be read.
FileStatus fileStatus(std::string_view file, const std::function<std::optional<FileStatus>()>& look) {
    try {
        // Only OperatorError is turned into a line; any other exception leaves the report.
        if (auto found = look()) return *found;
        // An absent file has no count, so fileReasons never treats it as short of puzzles.
        return {std::string(file), State::Missing, std::nullopt, "", 0};
    } catch (const OperatorError& e) {
        return {std::string(file), State::Unreadable, std::nullopt, e.what(), 0};
    }
}

FileStatus scoreStatus(const GameDir& dir, const GameConfig& config, bool& due) {
    return fileStatus(kScoreFile, [&]() -> std::optional<FileStatus> {
        const auto content = dir.readIfExists(kScoreFile);
        if (!content) return std::nullopt;
        const Completions completions = countCompletions(*content, config);
        // `due` is written only when the score file exists; otherwise it keeps GameStatus's
        // default of false.
        due = completions.due();
        return FileStatus{kScoreFile, State::Present, completions.count,
                          noun(completions.count, "completion") + (due ? ": the set is due" : ": not due yet"), 0};
    });
}

// A database's puzzles and how many periods they feed at `perPeriod` puzzles each.
FileStatus databaseStatus(const GameDir& dir, PuzzleKind kind, int limit, int perPeriod) {
    PuzzleDatabase db(kind, limit);
    return fileStatus(db.fileName(), [&]() -> std::optional<FileStatus> {
        const auto content = dir.readIfExists(db.fileName());
        if (!content) return std::nullopt;
        db.loadFrom(*content);
        // An over-limit database keeps its limit in the line and no count, so fileReasons gives
        // only the trim reason for it.
        if (!db.isWhole())
            return FileStatus{db.fileName(), State::OverLimit, std::nullopt,
                              "puzzles: over the limit, the rotation refuses; trim the file", limit};
        const std::int64_t count = db.count();
        std::string note = noun(count, "puzzle");
        // Testing for 0 first keeps the division below from dividing by zero.
        if (perPeriod == 0)
            note += ": none are taken at set size 0";
        else if (const std::int64_t left = count / perPeriod; left == 0)
            note += ": too few for the next period";
        else
            note += ": enough for " + std::to_string(left) + " more " + noun(left, "period");
        return FileStatus{db.fileName(), State::Present, count, note, 0};
    });
}

// An archive is counted as it is read: it grows by a set every period, without end.
FileStatus archiveStatus(const GameDir& dir, std::string_view file) {
    return fileStatus(file, [&]() -> std::optional<FileStatus> {
        const auto count = countPuzzleLines(dir, file);
        if (!count) return std::nullopt;
        const auto records = static_cast<std::int64_t>(count->records);
        return FileStatus{std::string(file), State::Present, records, noun(records, "puzzle") + " played", 0};
    });
}

// The log's line count, and its last lines into `last`.
FileStatus logStatus(const GameDir& dir, std::vector<std::string>& last) {
    return fileStatus(kErrorLog, [&]() -> std::optional<FileStatus> {
        const auto content = dir.readIfExists(kErrorLog);
        if (!content) return std::nullopt;
        std::vector<std::string> lines;
        // Each pass takes one line. A final line without a newline still counts, and a trailing
        // newline adds no empty line, because the loop stops once `rest` is empty. "a\r\nb\n"
        // gives "a" and "b".
        for (std::string_view rest = *content; !rest.empty();) {
            const auto end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            if (line.ends_with('\r')) line.remove_suffix(1);
            lines.emplace_back(line);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        const auto total = static_cast<std::int64_t>(lines.size());
        std::string note = noun(total, "line");
        if (lines.size() > kStatusLogLines) note += ", the last " + std::to_string(kStatusLogLines);
        if (total > 0) note += ":";
        last.assign(lines.end() - static_cast<std::ptrdiff_t>(std::min(lines.size(), kStatusLogLines)), lines.end());
        return FileStatus{kErrorLog, State::Present, total, note, 0};
    });
}

// What the operator must see to, from the files' lines: a file a run needs that is
// missing, unreadable or over its limit, and a due set a database cannot supply.
void fileReasons(GameStatus& status, int setSize) {
    for (const FileStatus& file : status.files) {
        // Only the score file and the two databases can give reasons; the archives and the log
        // never do.
        const bool needed = file.file == kScoreFile || file.file == kRegularDatabase || file.file == kBonusDatabase;
        if (!needed) continue;
        if (file.state == State::Missing) status.mustAct.push_back(file.file + " is missing: a run cannot go on");
        // For an unreadable file the note already holds the read error, so it becomes the reason
        // unchanged.
        if (file.state == State::Unreadable) status.mustAct.push_back(file.note);
        if (file.state == State::OverLimit) status.mustAct.push_back(file.file + " is over its limit: trim it");
        // A due set takes setSize regular puzzles but one bonus puzzle. With set size 5, a regular
        // count of 3 and `due` set, the supply reason is added. Only present files have a count,
        // so a missing or over-limit database never gets this second reason.
        const int needs = file.file == kRegularDatabase ? setSize : 1;
        if (file.file != kScoreFile && file.count && status.due && *file.count < needs)
            status.mustAct.push_back("the set is due but " + file.file + " cannot supply it");
    }
}

GameStatus gatherStatus(const GameDir& dir, const std::string& name, const GameConfig& config) {
    GameStatus status;
    status.directory = dir.path().string();
    status.configuration = name;
    status.setSize = config.setSize();
    status.completionQuota = config.completionQuota();
    const auto points = listRestorePoints(dir);
    // The first restore point listed counts as the last change.
    if (!points.empty()) status.lastChange = points.front();
    // The last rotation is the first listed point that has no damage and whose operation is "set
    // rotation".
    const auto rotation = std::find_if(points.begin(), points.end(), [](const RestorePoint& point) {
        return point.damage.empty() && point.operation == "set rotation";
    });
    if (rotation != points.end()) status.lastRotation = *rotation;
    status.files.push_back(scoreStatus(dir, config, status.due));
    status.files.push_back(databaseStatus(dir, PuzzleKind::Regular, kRegularLimit, config.setSize()));
    status.files.push_back(databaseStatus(dir, PuzzleKind::Bonus, kBonusLimit, 1));
    status.files.push_back(archiveStatus(dir, kRegularArchive));
    status.files.push_back(archiveStatus(dir, kBonusArchive));
    status.files.push_back(logStatus(dir, status.log));

    // A failure to read the hold becomes a reason instead of stopping the report.
    try {
        status.heldSince = heldSince(dir);
        if (status.heldSince) status.mustAct.push_back(holdRefusal(*status.heldSince));
    } catch (const OperatorError& e) {
        status.mustAct.push_back(e.what());
    }
    fileReasons(status, config.setSize());
    if (hasInterruptedChange(dir))
        status.mustAct.push_back("an interrupted change waits: start any program of the suite");
    if (auto shared = sharedGameFileProblem(dir)) status.mustAct.push_back(*shared);
    // The run's own checks have the last word: whatever they refuse is a reason too.
    if (auto refusal = EventRun::refusalOfRun(dir, config); refusal && status.mustAct.empty())
        status.mustAct.push_back("a run now would be refused: " + *refusal);
    return status;
}

}  // namespace

int reportStatus(const GameDir& dir, std::string_view configName, std::ostream& out, std::ostream& err,
                 StatusFormat format) {
    const std::string name = configFileName(configName);
    GameConfig config;
    try {
        // A configuration that cannot be read writes no report at all: its message goes to `err`
        // alone.
        config = readEventConfig(dir, name);
    } catch (const OperatorError& e) {
        scriptMessage(err, "PZLEVENT", e.what());
        return kUsageErrorStatus;
    }
    const GameStatus status = gatherStatus(dir, name, config);
    if (format == StatusFormat::Json)
        writeStatusJson(status, out);
    else
        writeStatusText(status, out);
    out.flush();
    return status.mustAct.empty() ? 0 : 1;
}

}  // namespace pzl
