#include "StatusReport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EventChecks.h"
#include "PlayFiles.h"
#include "Printable.h"
#include "ProgramOptions.h"
#include "PuzzleDatabase.h"
#include "RestorePoints.h"

namespace pzl {
namespace {

constexpr std::size_t kFileColumn = 14;
constexpr std::size_t kCountColumn = 7;

// The count column and what follows it on a file's line.
struct Figures {
    std::string count;
    std::string note;
};

void writeRow(std::ostream& out, std::string_view file, const Figures& figures) {
    std::string line(file);
    line.resize(kFileColumn, ' ');
    if (figures.count.size() < kCountColumn) line.append(kCountColumn - figures.count.size(), ' ');
    line += figures.count;
    if (!figures.note.empty()) line += "  " + figures.note;
    out << controlsEscaped(line) << '\n';
}

// The line of one file: "missing", or "error" and the reason, when it cannot be read.
void fileRow(std::ostream& out, const GameDir& dir, std::string_view file,
             const std::function<Figures(std::string_view content)>& describe) {
    Figures figures;
    try {
        if (auto content = dir.readIfExists(file))
            figures = describe(*content);
        else
            figures.count = "missing";
    } catch (const OperatorError& e) {
        figures = {"error", e.what()};
    }
    writeRow(out, file, figures);
}

// "1 puzzle", "2 puzzles": the word after a count.
std::string noun(std::size_t count, std::string_view word) { return std::string(word) + (count == 1 ? "" : "s"); }

// A database's puzzles and how many periods they feed at `perPeriod` puzzles each.
Figures databaseFigures(std::string_view content, PuzzleKind kind, int limit, int perPeriod) {
    PuzzleDatabase db(kind, limit);
    db.loadFrom(content);
    if (!db.isWhole()) {
        return {">" + std::to_string(limit), "puzzles: over the limit, the rotation refuses; trim the file"};
    }
    const auto count = static_cast<std::size_t>(db.count());
    const std::string puzzles = noun(count, "puzzle");
    if (perPeriod == 0) return {std::to_string(count), puzzles + ": none are taken at set size 0"};
    const std::size_t left = count / static_cast<std::size_t>(perPeriod);
    if (left == 0) return {std::to_string(count), puzzles + ": too few for the next period"};
    return {std::to_string(count), puzzles + ": enough for " + std::to_string(left) + " more " + noun(left, "period")};
}

Figures archiveFigures(std::string_view content) {
    const std::size_t count = readPuzzleLines(content).records.size();
    return {std::to_string(count), noun(count, "puzzle") + " played"};
}

// The lines of a text file without their line ends.
std::vector<std::string> textLines(std::string_view content) {
    std::vector<std::string> lines;
    while (!content.empty()) {
        const auto end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return lines;
}

}  // namespace

int reportStatus(const GameDir& dir, std::string_view configName, std::ostream& out, std::ostream& err) {
    const std::string name = upperAscii(configName);
    GameConfig config;
    try {
        config = readEventConfig(dir, name);
    } catch (const OperatorError& e) {
        err << "PZLEVENT: " << controlsEscaped(e.what()) << '\n';
        err.flush();
        return kUsageErrorStatus;
    }
    const int setSize = config.setSize();

    out << "PZLEVENT status of the game in " << controlsEscaped(dir.path().string()) << '\n'
        << name << ": set size " << setSize << ", completion quota " << config.completionQuota() << '\n';
    const auto points = listRestorePoints(dir);
    out << "Last change: "
        << controlsEscaped(points.empty() ? std::string("none kept (see PZLMAINT --restore-points)")
                                          : "restore point " + restorePointLine(points.front(), 0))
        << '\n';
    const auto rotation = std::find_if(points.begin(), points.end(),
                                       [](const RestorePoint& point) { return point.operation == "set rotation"; });
    out << "Last rotation: "
        << controlsEscaped(rotation == points.end() ? std::string("none among the restore points kept")
                                                    : rotation->when + " by " + rotation->program + " (restore point " +
                                                          std::to_string(rotation->id) + ")")
        << "\n\n";
    fileRow(out, dir, kScoreFile, [&](std::string_view content) {
        const Completions completions = countCompletions(content, config);
        const auto count = static_cast<std::size_t>(completions.count);
        return Figures{std::to_string(count),
                       noun(count, "completion") + (completions.due() ? ": the set is due" : ": not due yet")};
    });
    fileRow(out, dir, kRegularDatabase, [&](std::string_view content) {
        return databaseFigures(content, PuzzleKind::Regular, kRegularLimit, setSize);
    });
    fileRow(out, dir, kBonusDatabase,
            [](std::string_view content) { return databaseFigures(content, PuzzleKind::Bonus, kBonusLimit, 1); });
    fileRow(out, dir, kRegularArchive, archiveFigures);
    fileRow(out, dir, kBonusArchive, archiveFigures);

    std::vector<std::string> logLines;
    fileRow(out, dir, kErrorLog, [&logLines](std::string_view content) {
        logLines = textLines(content);
        const std::size_t total = logLines.size();
        std::string shown = noun(total, "line");
        if (total > kStatusLogLines) {
            logLines.erase(logLines.begin(), logLines.begin() + static_cast<std::ptrdiff_t>(total - kStatusLogLines));
            shown += ", the last " + std::to_string(kStatusLogLines) + ":";
        } else if (total > 0) {
            shown += ":";
        }
        return Figures{std::to_string(total), shown};
    });
    for (const std::string& line : logLines) out << "  " << controlsEscaped(line) << '\n';
    out.flush();
    return 0;
}

}  // namespace pzl
