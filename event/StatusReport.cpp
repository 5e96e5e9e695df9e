#include "StatusReport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EventChecks.h"
#include "GameFiles.h"
#include "PlayFiles.h"
#include "Printable.h"
#include "ProgramOptions.h"
#include "PuzzleDatabase.h"
#include "Recovery.h"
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

// The row of one file: "missing", or "error" and the reason, when it cannot be read.
// What `look` found of a file: "missing" when it gave nothing, "error" with the reason
// when the file could not be read.
Figures guardedFigures(const std::function<std::optional<Figures>()>& look) {
    try {
        if (auto figures = look()) return *figures;
        return {"missing", ""};
    } catch (const OperatorError& e) {
        return {"error", e.what()};
    }
}

Figures fileFigures(const GameDir& dir, std::string_view file,
                    const std::function<Figures(std::string_view content)>& describe) {
    return guardedFigures([&]() -> std::optional<Figures> {
        if (auto content = dir.readIfExists(file)) return describe(*content);
        return std::nullopt;
    });
}

// A text as a JSON string, control characters escaped.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 32 || code == 127) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", code);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (const std::string& text : texts) out += (out.size() > 1 ? "," : "") + jsonString(text);
    return out + "]";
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

// An archive is counted as it is read: it grows by a set every period, without end.
Figures archiveFigures(const GameDir& dir, std::string_view file) {
    return guardedFigures([&]() -> std::optional<Figures> {
        const auto count = countPuzzleLines(dir, file);
        if (!count) return std::nullopt;
        return Figures{std::to_string(count->records), noun(count->records, "puzzle") + " played"};
    });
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

int reportStatus(const GameDir& dir, std::string_view configName, std::ostream& out, std::ostream& err,
                 StatusFormat format) {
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
    const auto points = listRestorePoints(dir);
    const std::string lastChange = points.empty() ? std::string("none kept (see PZLMAINT --restore-points)")
                                                  : "restore point " + restorePointLine(points.front(), 0);
    const auto rotation = std::find_if(points.begin(), points.end(),
                                       [](const RestorePoint& point) { return point.operation == "set rotation"; });
    const std::string lastRotation =
        rotation == points.end()
            ? std::string("none among the restore points kept")
            : rotation->when + " by " + rotation->program + " (restore point " + std::to_string(rotation->id) + ")";

    // What the operator must see to: each reason makes the status 1.
    std::vector<std::string> mustAct;
    bool due = false;
    std::vector<std::pair<std::string_view, Figures>> rows;
    rows.emplace_back(kScoreFile, fileFigures(dir, kScoreFile, [&](std::string_view content) {
                          const Completions completions = countCompletions(content, config);
                          due = completions.due();
                          const auto count = static_cast<std::size_t>(completions.count);
                          return Figures{std::to_string(count),
                                         noun(count, "completion") + (due ? ": the set is due" : ": not due yet")};
                      }));
    struct Database {
        std::string_view file;
        PuzzleKind kind;
        int limit, needed;
    };
    for (const Database database : {Database{kRegularDatabase, PuzzleKind::Regular, kRegularLimit, setSize},
                                    Database{kBonusDatabase, PuzzleKind::Bonus, kBonusLimit, 1}}) {
        rows.emplace_back(database.file, fileFigures(dir, database.file, [&](std::string_view content) {
                              PuzzleDatabase db(database.kind, database.limit);
                              db.loadFrom(content);
                              const std::string file(database.file);
                              if (!db.isWhole())
                                  mustAct.push_back(file + " is over its limit: trim it");
                              else if (due && db.count() < database.needed)
                                  mustAct.push_back("the set is due but " + file + " cannot supply it");
                              return databaseFigures(content, database.kind, database.limit, database.needed);
                          }));
    }
    rows.emplace_back(kRegularArchive, archiveFigures(dir, kRegularArchive));
    rows.emplace_back(kBonusArchive, archiveFigures(dir, kBonusArchive));
    std::vector<std::string> logLines;
    rows.emplace_back(kErrorLog, fileFigures(dir, kErrorLog, [&logLines](std::string_view content) {
                          logLines = textLines(content);
                          const std::size_t total = logLines.size();
                          std::string shown = noun(total, "line");
                          if (total > kStatusLogLines) {
                              logLines.erase(logLines.begin(),
                                             logLines.begin() + static_cast<std::ptrdiff_t>(total - kStatusLogLines));
                              shown += ", the last " + std::to_string(kStatusLogLines) + ":";
                          } else if (total > 0) {
                              shown += ":";
                          }
                          return Figures{std::to_string(total), shown};
                      }));
    if (hasInterruptedChange(dir)) mustAct.push_back("an interrupted change waits: start any program of the suite");
    if (auto shared = sharedGameFileProblem(dir)) mustAct.push_back(*shared);

    if (format == StatusFormat::Json) {
        out << "{\"directory\":" << jsonString(dir.path().string()) << ",\"configuration\":" << jsonString(name)
            << ",\"setSize\":" << setSize << ",\"completionQuota\":" << config.completionQuota()
            << ",\"due\":" << (due ? "true" : "false") << ",\"lastChange\":" << jsonString(lastChange)
            << ",\"lastRotation\":" << jsonString(lastRotation) << ",\"files\":[";
        for (std::size_t i = 0; i < rows.size(); ++i)
            out << (i ? "," : "") << "{\"file\":" << jsonString(rows[i].first)
                << ",\"count\":" << jsonString(rows[i].second.count) << ",\"note\":" << jsonString(rows[i].second.note)
                << "}";
        out << "],\"log\":" << jsonList(logLines) << ",\"mustAct\":" << jsonList(mustAct) << "}\n";
    } else {
        out << "PZLEVENT status of the game in " << controlsEscaped(dir.path().string()) << '\n'
            << name << ": set size " << setSize << ", completion quota " << config.completionQuota() << '\n'
            << "Last change: " << controlsEscaped(lastChange) << '\n'
            << "Last rotation: " << controlsEscaped(lastRotation) << "\n\n";
        for (const auto& [file, figures] : rows) writeRow(out, file, figures);
        for (const std::string& line : logLines) out << "  " << controlsEscaped(line) << '\n';
        for (const std::string& reason : mustAct) out << "To do: " << controlsEscaped(reason) << '\n';
    }
    out.flush();
    return mustAct.empty() ? 0 : 1;
}

}  // namespace pzl
