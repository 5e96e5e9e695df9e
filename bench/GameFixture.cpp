/*
 * Writes the benchmark's game directories as CRLF text files, using the record encoders of the
 * puzzle, play-file, settings and category code. WorkDir owns a uniquely named temporary folder
 * and removes it when destroyed; the measurements build their games inside it. writeFullGame
 * writes a complete game, with an optional number of repeated regular texts. writeLargeRegularGame
 * writes only a raised control file, an oversized regular database, the bonus database and the
 * category file. copyGame copies a finished game so that each run can change its own copy.
 */
#include "GameFixture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CategoryTable.h"
#include "PlayFiles.h"
#include "PuzzleDatabase.h"
#include "Settings.h"

namespace pzl::bench {
namespace {

namespace fs = std::filesystem;

// Truncates any existing file; a write failure surfaces at flush and throws with the file name.
void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

// Every item, the last included, ends in CRLF: {"a", "b"} gives "a\r\nb\r\n".
std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += item + "\r\n";
    return out;
}

// Numbers run from `first` through first + count - 1; for example, first 1 and count 3 gives
// stem1, stem2, stem3, all in the padded category.
std::string puzzles(const std::string& stem, int first, int count, const std::string& category) {
    std::string out;
    for (int i = first; i < first + count; ++i) out += puzzleLine({stem + std::to_string(i), padSlot(category)});
    return out;
}

// Regular puzzles of up to 35 characters; every 25th repeats the text twelve places
// before it while duplicates are wanted.
std::string regularDatabase(int duplicatedTexts) {
    std::vector<PuzzleRecord> records;
    for (int i = 1; i <= kRegularPuzzles; ++i) {
        // Puzzle i repeats when i is a multiple of 25 and at most the 25 × duplicatedTexts-th;
        // with 2 duplicates, puzzles 25 and 50 repeat.
        const bool repeat = i % 25 == 0 && i / 25 <= duplicatedTexts;
        // Index i - 13 is puzzle i - 12, so puzzle 25 copies the text of puzzle 13. i - 12 is
        // never a multiple of 25, so the copied text is always an original.
        records.push_back(repeat
                              ? PuzzleRecord{records[static_cast<std::size_t>(i - 13)].text, padSlot("Phrase")}
                              : PuzzleRecord{"A REGULAR PUZZLE OF THE GAME NO " + std::to_string(i), padSlot("Thing")});
    }
    return databaseContent(records);
}

}  // namespace

WorkDir::WorkDir() {
    // mkdtemp replaces the XXXXXX in the buffer itself, so the final name is read back from
    // `pattern`.
    std::string pattern = (fs::temp_directory_path() / "pzlbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
}

WorkDir::~WorkDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ignored);
}

void writeFullGame(const fs::path& dir, int duplicatedTexts) {
    // At most one repeat per 25 puzzles: 600 / 25 = 24.
    if (duplicatedTexts > kRegularPuzzles / 25) throw std::invalid_argument("too many duplicated texts asked for");
    fs::create_directories(dir);
    writeFile(dir / kControlFile, controlFileContent(kConfigName));
    // Item 6 the score-line count, item 7 the set size, item 9 the completion quota.
    writeFile(dir / kConfigName, lines({"TIRZO", "SYSOP", "C:\\GAME", "25", "60", std::to_string(kScoreLines),
                                        std::to_string(kSetSize), "3", "1", "N", "Y", "0"}));
    writeFile(dir / kRegularDatabase, regularDatabase(duplicatedTexts));
    writeFile(dir / kBonusDatabase, puzzles("A BONUS PUZZLE NUMBER ", 1, kBonusPuzzles, "Phrase"));
    writeFile(dir / kCategoryFile, CategoryTable::defaults().bytes());
    writeFile(dir / kRegularQueue, puzzles("A PUZZLE IN PLAY NUMBER ", 1, kSetSize, "Event"));
    writeFile(dir / kBonusQueue, puzzles("THE BONUS PUZZLE IN PLAY NO ", 1, 1, "Event"));
    writeFile(dir / kRegularArchive, puzzles("AN EARLIER PUZZLE NUMBER ", 1, 200, "Place"));
    writeFile(dir / kBonusArchive, puzzles("AN EARLIER BONUS NUMBER ", 1, 20, "Place"));
    writeFile(dir / kUserFile, userFileContent());
    std::string scores;
    // Player i scores 1000 - 10i (990 down to 900 for ten players) and has a 'Y' for every puzzle
    // in the set.
    for (int i = 1; i <= kScoreLines; ++i)
        scores += padName("PLAYER " + std::to_string(i)) + ", " + std::to_string(1000 - 10 * i) + " ," +
                  std::string(kSetSize, 'Y') + ",N\r\n";
    writeFile(dir / kScoreFile, scores);
    std::string champions;
    // Forty hall-of-fame lines, each with the same marks and a value of "10".
    for (int i = 1; i <= 40; ++i)
        champions += hallOfFameLine({padName("CHAMPION " + std::to_string(i)), {"1", "0", "0", "0", "0"}, "10"});
    writeFile(dir / kHallOfFameFile, champions);
    writeFile(dir / kSavedGameFile, savedGameContent());
}

void writeLargeRegularGame(const fs::path& dir, int regularPuzzles) {
    fs::create_directories(dir);
    writeFile(dir / kControlFile,
              lines({kConfigName, std::to_string(regularPuzzles), std::to_string(kBonusPuzzles), "35", "100"}));
    std::string regular;
    for (int i = 1; i <= regularPuzzles; ++i) {
        // Puzzle 1000 becomes "regular-puzzle number 500.", which differs from puzzle 500 only in
        // case and punctuation; puzzle 2000 repeats 1500.
        const std::string text = i % 1000 == 0 ? "regular-puzzle number " + std::to_string(i - 500) + "."
                                               : "REGULAR PUZZLE NUMBER " + std::to_string(i);
        regular += puzzleLine({text, padSlot("Thing")});
    }
    writeFile(dir / kRegularDatabase, regular);
    writeFile(dir / kBonusDatabase, puzzles("A BONUS PUZZLE NUMBER ", 1, kBonusPuzzles, "Phrase"));
    writeFile(dir / kCategoryFile, CategoryTable::defaults().bytes());
}

// Creates `to` and copies the whole tree recursively.
void copyGame(const fs::path& from, const fs::path& to) { fs::copy(from, to, fs::copy_options::recursive); }

}  // namespace pzl::bench
