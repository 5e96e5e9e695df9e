/*
 * Builds and reads the play files shared with the game on top of ItemReader and encodeItem. The
 * writers produce placeholder user, score and saved-game contents, puzzle lines and hall-of-fame
 * lines, each ending in CR LF. The readers skip blank lines and turn content into score lines,
 * hall-of-fame entries and puzzle records. countPuzzleLines reads a queue or archive block by
 * block through GameDir and counts items without keeping records. It also notes data after an
 * end-of-file mark. errorLogLine builds a log line with control bytes escaped, which
 * appendErrorLog appends.
 */
#include "PlayFiles.h"

#include <algorithm>

#include "FileTail.h"
#include "ItemReader.h"
#include "Numbers.h"
#include "Printable.h"

namespace pzl {

std::string userFileContent() { return "NONE,00/00/00," + plainDigits(0) + "\r\n"; }

std::string scoreFileContent(int lines, int setSize) {
    const std::string line = std::string(kNameWidth, '.') + "," + listNumber(0) + "," +
                             std::string(static_cast<std::size_t>(std::max(setSize, 0)), 'N') + ",N\r\n";
    std::string out;
    for (int i = 0; i < lines; ++i) out += line;
    return out;
}

std::string savedGameContent() {
    const std::string zero = listNumber(0);
    return "NONE," + zero + "," + zero + ",NONE,NONE," + zero + ",NONE," + zero + "\r\n";
}

std::string puzzleLines(const PuzzleDatabase& db, int from, int to) {
    std::string out;
    // PuzzleDatabase::at returns an empty record past the loaded count, so such positions give a
    // line of a single comma.
    for (int position = from; position <= to; ++position) out += puzzleLine(db.at(position));
    return out;
}

void forEachScoreLine(std::string_view content, const std::function<bool(const ScoreLine&)>& visit) {
    ItemReader reader(content, BlankLines::AreSkipped);
    ScoreLine line;
    while (!reader.atEnd()) {
        // Every field is overwritten each round, and a missing item becomes empty, so a short last
        // line never keeps values from the line before.
        for (std::string* field : {&line.name, &line.score, &line.solvedFlags, &line.furtherFlag})
            *field = reader.next().value_or(std::string());
        if (!visit(line)) return;
    }
}

std::vector<ScoreLine> readScoreLines(std::string_view content, int maxLines) {
    std::vector<ScoreLine> lines;
    // Zero means no lines; without this check the first line would be pushed before the callback
    // tests the limit.
    if (maxLines == 0) return lines;
    forEachScoreLine(content, [&](const ScoreLine& line) {
        lines.push_back(line);
        // Returning false once lines.size() reaches maxLines stops forEachScoreLine from reading
        // further.
        return maxLines < 0 || static_cast<int>(lines.size()) < maxLines;
    });
    return lines;
}

std::string padName(std::string_view name) {
    std::string padded(name);
    if (padded.size() < kNameWidth) padded.resize(kNameWidth, ' ');
    return padded;
}

std::vector<HallOfFameEntry> readHallOfFame(std::string_view content) {
    ItemReader reader(content, BlankLines::AreSkipped);
    std::vector<HallOfFameEntry> entries;
    while (!reader.atEnd()) entries.push_back(nextHallOfFameEntry(reader));
    return entries;
}

HallOfFameEntry nextHallOfFameEntry(ItemReader& reader) {
    HallOfFameEntry entry;
    entry.name = padName(reader.next().value_or(std::string()));
    // Missing items read as empty, so a short last entry still gives seven fields.
    for (auto& place : entry.places) place = reader.next().value_or(std::string());
    entry.points = reader.next().value_or(std::string());
    return entry;
}

namespace {

// A hall-of-fame field as written: exactly as held (a number's leading blank included,
// which the reader skips), quoted only where a comma or a leading double quote would
// split the line (a name that came quoted from the score file); one that cannot be
// quoted loses its commas, quotes and line ends.
std::string fieldItem(const std::string& field) {
    // Unlike encodeItem, a leading blank alone does not lead to quoting; only what would split the
    // line does.
    bool splits = field.find_first_of(std::string_view(",\r\n\x1a", 4)) != std::string::npos ||
                  (!field.empty() && field.front() == '"') || field.starts_with(kByteOrderMark);
    if (!splits) return field;
    // encodeItem fails when the field needs quotes and holds a double quote or a line end. Those
    // characters then become blanks and encoding is tried again: a"b,c is written bare as "a b c".
    if (auto item = encodeItem(field)) return *item;
    std::string plain = field;
    for (char& c : plain)
        if (c == ',' || c == '"' || c == '\r' || c == '\n' || c == '\x1a') c = ' ';
    return encodeItem(plain).value_or(std::string());
}

}  // namespace

std::string hallOfFameLine(const HallOfFameEntry& entry) {
    std::string line = fieldItem(entry.name);
    for (const auto& place : entry.places) line += "," + fieldItem(place);
    line += "," + fieldItem(entry.points);
    line += "\r\n";
    return line;
}

PuzzleLines readPuzzleLines(std::string_view content) {
    ItemReader reader(content, BlankLines::AreSkipped);
    PuzzleLines result;
    // readPair gives nothing at the end of the data; an incomplete pair means the data ended after
    // a text.
    while (auto pair = readPair(reader)) {
        if (!pair->complete) {
            result.cutShort = true;
            break;
        }
        result.records.push_back({std::move(pair->first), std::move(pair->second)});
    }
    return result;
}

std::optional<PuzzleLineCount> countPuzzleLines(const GameDir& dir, std::string_view name) {
    // Items never span a line end, so whole lines are counted as they come and only the
    // line under way is carried on: the pairing of items is the parity of their count.
    std::size_t items = 0;
    // linesBeforeMark counts the LFs before the end-of-file mark, so the mark's line number is
    // that count plus one.
    int linesBeforeMark = 0;
    bool markSeen = false, dataAfterMark = false;
    std::string carried;
    // Only the first chunk passed to countItems is at the file head, so a byte-order mark is
    // passed over only there.
    DataPlace place = DataPlace::FileHead;
    auto countItems = [&items, &place](std::string_view lines) {
        ItemReader reader(lines, BlankLines::AreSkipped, place);
        place = DataPlace::WithinFile;
        while (reader.next()) ++items;
    };
    const bool exists = dir.readInBlocks(name, [&](std::string_view block) {
        // After the mark, the only question is whether anything beyond kBlankAfterMark follows.
        if (markSeen) {
            dataAfterMark = dataAfterMark || block.find_first_not_of(kBlankAfterMark) != std::string_view::npos;
            return;
        }
        const std::size_t mark = block.find(kEndOfFileMark);
        const std::string_view data = block.substr(0, mark);
        linesBeforeMark += static_cast<int>(std::count(data.begin(), data.end(), '\n'));
        carried += data;
        // Without a mark, only whole lines are counted and the rest is carried on: carried
        // "a,b\r\nc," counts "a,b\r\n" and keeps "c,". With the mark, all carried data is counted.
        // An empty carry gives size()-1 == npos, which counts nothing.
        const std::size_t lastLine = mark == std::string_view::npos ? carried.rfind('\n') : carried.size() - 1;
        if (lastLine != std::string::npos) {
            countItems(std::string_view(carried).substr(0, lastLine + 1));
            carried.erase(0, lastLine + 1);
        }
        if (mark == std::string_view::npos) return;
        markSeen = true;
        // This checks the rest of this block from the mark on; later blocks are checked at the top
        // of the callback.
        dataAfterMark = block.find_first_not_of(kBlankAfterMark, mark) != std::string_view::npos;
    });
    if (!exists) return std::nullopt;
    // The last unfinished line is counted once all blocks are read.
    countItems(carried);
    // Items pair as text and category, so 5 items give 2 records and cutShort is true.
    return PuzzleLineCount{items / 2, items % 2 == 1,
                           dataAfterMark ? std::optional<int>(linesBeforeMark + 1) : std::nullopt};
}

std::string errorLogLine(const DateTime& when, std::string_view message) {
    // Escaping control bytes keeps a message from breaking or forging log lines.
    return formatDate(when) + "   " + formatTime(when) + "   " + controlsEscaped(message) + "\r\n";
}

void appendErrorLog(const GameDir& dir, const DateTime& when, std::string_view message) {
    dir.appendToLog(kErrorLog, errorLogLine(when, message));
}

}  // namespace pzl
