#include "LargeFiles.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameFixture.h"
#include "Median.h"
#include "PlayFiles.h"
#include "PuzzleDatabase.h"

namespace pzl::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kLargeHallOfFame = 20000;
constexpr std::size_t kLargeDatabaseBytes = std::size_t{100} << 20;

// Players with points from 0 to 400: many equal points, as in a long-running game.
void writeLargeHallOfFame(const fs::path& file) {
    std::mt19937 random(7);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= kLargeHallOfFame; ++i)
        out << hallOfFameLine(
            {padName("PLAYER NUMBER " + std::to_string(i)), {"1", "0", "0", "0", "0"}, std::to_string(random() % 401)});
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void writeLargeDatabase(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::size_t written = 0;
    for (int i = 1; written < kLargeDatabaseBytes; ++i) {
        const std::string line = puzzleLine({"A PUZZLE OF A VERY LARGE FILE " + std::to_string(i), "Thing"});
        out << line;
        written += line.size();
    }
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

LargeFileFigures measureLargeFiles(const fs::path& programs, int runs) {
    WorkDir work;
    const fs::path game = work.path() / "game";
    writeFullGame(game);
    writeLargeHallOfFame(game / kHallOfFameFile);

    std::vector<std::chrono::nanoseconds> rotations;
    for (int run = 0; run < runs; ++run) {
        const fs::path copy = work.path() / ("hof" + std::to_string(run));
        copyGame(game, copy);
        const Finished f = runToEnd(programs / "PZLEVENT", {kConfigName}, copy, {});
        if (f.exitStatus != 0)
            throw std::runtime_error("PZLEVENT ended with status " + std::to_string(f.exitStatus) +
                                     " with a large hall of fame in " + copy.string());
        rotations.push_back(f.elapsed);
        fs::remove_all(copy);
    }

    const fs::path large = work.path() / "large";
    copyGame(game, large);
    writeLargeDatabase(large / kRegularDatabase);
    const Finished refusal = runToEnd(programs / "PZLEVENT", {kConfigName}, large, {"PZL_PAUSE_SCALE=0"});
    if (refusal.exitStatus != 1)
        throw std::runtime_error("PZLEVENT did not refuse the 100 MB database in " + large.string());
    return {kLargeHallOfFame, median(rotations),
            static_cast<double>(fs::file_size(large / kRegularDatabase)) / (1 << 20), refusal.peakMemoryKiB};
}

}  // namespace pzl::bench
