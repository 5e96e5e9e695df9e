/*
 * Builds and parses the comma-separated, CRLF-ended text of the play files: blank contents for the
 * user, score and saved-game files, runs of puzzle lines, score and hall-of-fame records, puzzle
 * pairs and error-log lines. Every reader runs an ItemReader that skips blank lines and takes a
 * missing item as an empty string, so a file cut short still yields whole records.
 */
#include "PlayFiles.h"

#include "ItemReader.h"
#include "Numbers.h"
#include "Screen.h"

namespace pzl {

std::string userFileContent() { return "NONE,00/00/00," + plainDigits(0) + "\r\n"; }

// Every one of the `lines` lines is the same blank record. A negative set size gives no flags, and
// zero or fewer lines give an empty file.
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
    // The range is inclusive, so from 3 to 5 gives three lines, and from greater than to gives an
    // empty string.
    for (int position = from; position <= to; ++position) out += puzzleLine(db.at(position));
    return out;
}

std::vector<ScoreLine> readScoreLines(std::string_view content, int maxLines) {
    ItemReader reader(content, BlankLines::AreSkipped);
    std::vector<ScoreLine> lines;
    // A negative maxLines reads to the end. Each record takes four items, so a file that stops
    // inside a record still adds it with the missing fields empty.
    while ((maxLines < 0 || static_cast<int>(lines.size()) < maxLines) && !reader.atEnd()) {
        ScoreLine line;
        for (std::string* field : {&line.name, &line.score, &line.solvedFlags, &line.furtherFlag})
            *field = reader.next().value_or(std::string());
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string padName(std::string_view name) {
    std::string padded(name);
    // A name already as long as kNameWidth or longer is kept whole, not cut.
    if (padded.size() < kNameWidth) padded.resize(kNameWidth, ' ');
    return padded;
}

std::vector<HallOfFameEntry> readHallOfFame(std::string_view content) {
    ItemReader reader(content, BlankLines::AreSkipped);
    std::vector<HallOfFameEntry> entries;
    while (!reader.atEnd()) {
        HallOfFameEntry entry;
        // Names are padded here so that entries compare and print at the same width as score-file
        // names.
        entry.name = padName(reader.next().value_or(std::string()));
        for (auto& place : entry.places) place = reader.next().value_or(std::string());
        entry.points = reader.next().value_or(std::string());
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string hallOfFameLine(const HallOfFameEntry& entry) {
    // A name that holds a comma (it came quoted from the score file) is quoted in turn so
    // that the line keeps its seven fields; one that cannot be quoted loses its commas.
    std::string line = encodeItem(entry.name).value_or(std::string());
    // An empty result for a non-empty name means encodeItem gave nothing; an empty name passes
    // through as an empty field.
    if (line.empty() && !entry.name.empty()) {
        line = entry.name;
        for (char& c : line)
            if (c == ',' || c == '\r' || c == '\n' || c == '\x1a') c = ' ';
    }
    for (const auto& place : entry.places) line += "," + place;
    return line + "," + entry.points + "\r\n";
}

PuzzleLines readPuzzleLines(std::string_view content) {
    ItemReader reader(content, BlankLines::AreSkipped);
    PuzzleLines result;
    while (auto pair = readPair(reader)) {
        // The half-read pair is dropped, and so is everything after it; cutShort tells the caller
        // the file ended early.
        if (!pair->complete) {
            result.cutShort = true;
            break;
        }
        result.records.push_back({std::move(pair->first), std::move(pair->second)});
    }
    return result;
}

std::string errorLogLine(const DateTime& when, std::string_view message) {
    // Date, three blanks, time, three blanks, message, each line ended by CRLF.
    return formatDate(when) + "   " + formatTime(when) + "   " + std::string(message) + "\r\n";
}

void appendErrorLog(const GameDir& dir, const DateTime& when, std::string_view message) {
    // GameDir::append creates the log on first use and rewrites it atomically.
    dir.append(kErrorLog, errorLogLine(when, message));
}

}  // namespace pzl
