// The play files shared with the game: queues, archives, user, score, saved-game and
// hall-of-fame files, and the error log of the unattended rotation.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DateTime.h"
#include "GameDir.h"
#include "GameFiles.h"
#include "ItemReader.h"
#include "PuzzleDatabase.h"

namespace pzl {

inline constexpr int kNameWidth = 30;

// "NONE,00/00/00,0" and CR LF.
std::string userFileContent();
// `lines` placeholder score lines (none when 0 or less), each with `setSize` letters N.
std::string scoreFileContent(int lines, int setSize);
// "NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 " and CR LF.
std::string savedGameContent();
// Positions `from` to `to` of the database as puzzle lines; a position above the count
// gives the line of an empty record (a single comma).
std::string puzzleLines(const PuzzleDatabase& db, int from, int to);

struct ScoreLine {
    std::string name;
    std::string score;
    std::string solvedFlags;
    std::string furtherFlag;
};
// The score lines in file order, at most `maxLines` (all when negative). A last line
// cut short keeps the items it has.
std::vector<ScoreLine> readScoreLines(std::string_view content, int maxLines = -1);
// Each line in turn without keeping them, until `visit` returns false: a score file of
// any size costs one line of memory.
void forEachScoreLine(std::string_view content, const std::function<bool(const ScoreLine&)>& visit);

struct HallOfFameEntry {
    std::string name;                   // padded with blanks to 30 characters
    std::array<std::string, 5> places;  // first to fifth, as held (number text or plain digits)
    std::string points;

    bool operator==(const HallOfFameEntry&) const = default;
};
// The whole table; the update itself reads entry by entry (nextHallOfFameEntry).
std::vector<HallOfFameEntry> readHallOfFame(std::string_view content);
// The next entry of the reader (a hall of fame read with BlankLines::AreSkipped), which
// must not be at its end.
HallOfFameEntry nextHallOfFameEntry(ItemReader& reader);
// The seven fields as held, commas between them, CR LF.
std::string hallOfFameLine(const HallOfFameEntry& entry);
// The name filled with blanks to 30 characters; a longer name stays as it is.
std::string padName(std::string_view name);

// Reads the records of a queue or archive in file order.
struct PuzzleLines {
    std::vector<PuzzleRecord> records;
    bool cutShort = false;  // the data ended after a text, with no category
};
PuzzleLines readPuzzleLines(std::string_view content);
// What a queue or archive holds, counted without keeping it: a file of any size costs a
// block and its longest line. Nothing when the file does not exist.
struct PuzzleLineCount {
    std::size_t records = 0;
    bool cutShort = false;        // as PuzzleLines
    std::optional<int> markLine;  // as lineOfDataAfterMark: data after an end-of-file mark
};
std::optional<PuzzleLineCount> countPuzzleLines(const GameDir& dir, std::string_view name);

// Date, three blanks, time, three blanks, message, CR LF.
std::string errorLogLine(const DateTime& when, std::string_view message);
void appendErrorLog(const GameDir& dir, const DateTime& when, std::string_view message);

}  // namespace pzl
