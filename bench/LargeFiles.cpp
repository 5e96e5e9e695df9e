/*
 * Measures PZLEVENT on files far larger than the game writes. A full game gets a 20,000-player
 * hall of fame, and its rotation time is the median over fresh copies. The peak memory figures
 * each come from one run on another copy that a prepare function has changed. The first two add a
 * 1,000,000-line archive (status and rotation); the third adds a 1,000,000-player hall of fame;
 * the fourth adds a 100 MiB regular database that PZLEVENT must refuse with status 1. All copies
 * live in one WorkDir and are removed after each successful run.
 */
#include "LargeFiles.h"

#include <fstream>
#include <functional>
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
constexpr int kHugeHallOfFame = 1'000'000;
constexpr int kArchiveLines = 1'000'000;
// 100 << 20 bytes is 100 MiB.
constexpr std::size_t kLargeDatabaseBytes = std::size_t{100} << 20;

// Players with points from 0 to 400: many equal points, as in a long-running game.
void writeLargeHallOfFame(const fs::path& file, int players) {
    // The fixed seed gives the same points on every run; random() % 401 keeps them between 0 and
    // 400, so ties are common.
    std::mt19937 random(7);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= players; ++i)
        out << hallOfFameLine(
            {padName("PLAYER NUMBER " + std::to_string(i)), {"1", "0", "0", "0", "0"}, std::to_string(random() % 401)});
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void writeLargeDatabase(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::size_t written = 0;
    // Lines are added until at least 100 MiB are written, so the last line makes the file slightly
    // larger.
    for (int i = 1; written < kLargeDatabaseBytes; ++i) {
        const std::string line = puzzleLine({"A PUZZLE OF A VERY LARGE FILE " + std::to_string(i), "Thing"});
        out << line;
        written += line.size();
    }
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void writeLongArchive(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= kArchiveLines; ++i)
        out << puzzleLine({"A PUZZLE PLAYED LONG AGO " + std::to_string(i), "Thing"});
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

// The largest resident set of one run of PZLEVENT in a copy of the game that `prepare`
// has changed, which must end with `expected`.
long peakOf(const fs::path& programs, const fs::path& work, const fs::path& game, const std::string& name,
            const std::vector<std::string>& args, const std::function<void(const fs::path&)>& prepare, int expected) {
    // `prepare` changes only this copy; the base game stays as it was for the next caller.
    const fs::path copy = work / name;
    copyGame(game, copy);
    prepare(copy);
    // Only one run, so this peak is not a median.
    const Finished f = runToEnd(programs / "PZLEVENT", args, copy, {"PZL_PAUSE_SCALE=0"});
    if (f.exitStatus != expected)
        throw std::runtime_error("PZLEVENT ended with status " + std::to_string(f.exitStatus) + " in " + copy.string());
    fs::remove_all(copy);
    return f.peakMemoryKiB;
}

}  // namespace

LargeFileFigures measureLargeFiles(const fs::path& programs, int runs) {
    WorkDir work;
    const fs::path game = work.path() / "game";
    writeFullGame(game);
    // The base game keeps this large hall of fame, so every copy made below starts with 20,000
    // players.
    writeLargeHallOfFame(game / kHallOfFameFile, kLargeHallOfFame);

    std::vector<std::chrono::nanoseconds> rotations;
    for (int run = 0; run < runs; ++run) {
        const fs::path copy = work.path() / ("hof" + std::to_string(run));
        copyGame(game, copy);
        // Unlike peakOf, these rotations run with an empty environment.
        const Finished f = runToEnd(programs / "PZLEVENT", {kConfigName}, copy, {});
        if (f.exitStatus != 0)
            throw std::runtime_error("PZLEVENT ended with status " + std::to_string(f.exitStatus) +
                                     " with a large hall of fame in " + copy.string());
        rotations.push_back(f.elapsed);
        fs::remove_all(copy);
    }

    // Only the first two fields are set here; the rest keep their zero defaults until the steps
    // below fill them.
    LargeFileFigures figures{kLargeHallOfFame, median(rotations)};
    const auto longArchive = [](const fs::path& dir) { writeLongArchive(dir / kRegularArchive); };
    figures.archiveLines = kArchiveLines;
    figures.archiveStatusPeakMemoryKiB =
        peakOf(programs, work.path(), game, "archive-status", {"--status", kConfigName}, longArchive, 0);
    figures.archiveRotationPeakMemoryKiB =
        peakOf(programs, work.path(), game, "archive-rotation", {kConfigName}, longArchive, 0);
    figures.hugeHallOfFameEntries = kHugeHallOfFame;
    // The lambda captures `figures` so it can record the size of the file it writes while it
    // prepares the copy.
    figures.hugeHallOfFamePeakMemoryKiB = peakOf(
        programs, work.path(), game, "huge-hof", {kConfigName},
        [&figures](const fs::path& dir) {
            writeLargeHallOfFame(dir / kHallOfFameFile, kHugeHallOfFame);
            // Bytes / 1,048,576: 104,857,600 bytes gives 100.0.
            figures.hugeHallOfFameMiB = static_cast<double>(fs::file_size(dir / kHallOfFameFile)) / (1 << 20);
        },
        0);
    // Expected status 1: this run must end in refusal, and its peak shows how much of the
    // oversized file was read.
    figures.refusalPeakMemoryKiB = peakOf(
        programs, work.path(), game, "large", {kConfigName},
        [&figures](const fs::path& dir) {
            writeLargeDatabase(dir / kRegularDatabase);
            figures.databaseMiB = static_cast<double>(fs::file_size(dir / kRegularDatabase)) / (1 << 20);
        },
        1);
    return figures;
}

}  // namespace pzl::bench
