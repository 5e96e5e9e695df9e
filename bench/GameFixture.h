// Game directories for the benchmark: full databases and a period ready to rotate.
#pragma once

#include <filesystem>

namespace pzl::bench {

// What the benchmark's game is made of; the shell rotation is told the same numbers.
inline constexpr int kRegularPuzzles = 600;
inline constexpr int kBonusPuzzles = 100;
inline constexpr int kSetSize = 10;
inline constexpr int kScoreLines = 10;
inline constexpr char kConfigName[] = "GAME.CFG";

// A folder under the temporary directory ($TMPDIR, else /tmp), removed with everything
// in it when the object goes.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a whole game into `dir`: the control file as PZLMAINT leaves it, the game
// configuration, both databases full, the category file, the current queues with their
// archives, a score file in which every player has solved the set, and a hall of fame.
// With `duplicatedTexts` above 0, that many regular puzzles repeat the text of an
// earlier one (with another category); the database still holds 600 puzzles.
void writeFullGame(const std::filesystem::path& dir, int duplicatedTexts = 0);

// A game whose PZLCNTL.DAT raises the regular limit to `regularPuzzles`, with TIRZO.DAT
// holding that many (texts "REGULAR PUZZLE NUMBER n", every 1000th repeating the one
// 500 before it in small letters and with punctuation, "regular-puzzle number 500."),
// the bonus database full and the category file.
void writeLargeRegularGame(const std::filesystem::path& dir, int regularPuzzles);

// A copy of the game in `from` as a new folder `to`.
void copyGame(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace pzl::bench
