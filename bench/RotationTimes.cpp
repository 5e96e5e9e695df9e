/*
 * Measures PZLEVENT's full unattended rotation beside a shell script that makes the same file
 * moves and beside the rotation floor program. Each run copies one freshly written full game into
 * four directories, one per contender, so all four start from identical files. Each contender runs
 * through afterSync, so nothing left from the one before is written out during its time. After
 * each script run, requireSameMoves checks the moved files against PZLEVENT's and throws on any
 * difference. Times become medians over the runs, while peak memory is the largest seen.
 */
#include "RotationTimes.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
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

// The files the script writes; the hall of fame is PZLEVENT's alone.
const char* const kMovedFiles[] = {kRegularArchive,  kUserFile,   kBonusArchive,  kScoreFile,    kRegularQueue,
                                   kRegularDatabase, kBonusQueue, kBonusDatabase, kSavedGameFile};

// Reads the file whole as bytes and throws when it cannot be opened, so a file missing on either
// side stops the comparison rather than comparing as empty.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares each moved file byte for byte between the two directories; the first difference throws,
// naming the file.
void requireSameMoves(const fs::path& event, const fs::path& shell) {
    for (const char* name : kMovedFiles)
        if (contentOf(event / name) != contentOf(shell / name))
            throw std::runtime_error(std::string(name) + " after the shell rotation in " + shell.string() +
                                     " differs from PZLEVENT's in " + event.string() +
                                     ": the two would not be doing the same work");
}

// Nothing an earlier run left in the page cache may be written out during the next one.
Finished afterSync(const std::function<Finished()>& run) {
    ::sync();
    return run();
}

}  // namespace

RotationFigures measureRotation(const fs::path& programs, const fs::path& shellScript, int runs) {
    WorkDir work;
    const fs::path game = work.path() / "game";
    writeFullGame(game);
    // Makes a directory named after the side and run, e.g. "shell3" in the fourth run, as a copy
    // of the game written once at the start.
    auto copy = [&](const char* side, int run) {
        fs::path to = work.path() / (side + std::to_string(run));
        copyGame(game, to);
        return to;
    };

    std::vector<std::chrono::nanoseconds> event, eventCpu, shell, durable, floor;
    long peak = 0;
    for (int run = 0; run < runs; ++run) {
        const fs::path eventDir = copy("event", run), shellDir = copy("shell", run), durableDir = copy("durable", run),
                       floorDir = copy("floor", run);
        // As cron starts it: an empty environment, no terminal.
        const Finished e = afterSync([&] { return runToEnd(programs / "PZLEVENT", {kConfigName}, eventDir, {}); });
        // PZLEVENT's directory is the reference for both script checks, so a failed rotation must
        // stop the run before anything is compared with it.
        if (e.exitStatus != 0)
            throw std::runtime_error("PZLEVENT ended with status " + std::to_string(e.exitStatus) + " in " +
                                     eventDir.string());
        // Runs the script with its mode, the set size and the score line count in a small fixed
        // environment, checks its status and its files, and returns only its wall time.
        auto script = [&](const char* mode, const fs::path& dir) {
            const Finished s = afterSync([&] {
                return runToEnd("/bin/bash",
                                {shellScript.string(), mode, std::to_string(kSetSize), std::to_string(kScoreLines)},
                                dir, {"PATH=/usr/bin:/bin", "LC_ALL=C"});
            });
            if (s.exitStatus != 0)
                throw std::runtime_error("the shell rotation (" + std::string(mode) + ") ended with status " +
                                         std::to_string(s.exitStatus) + " in " + dir.string());
            // Compares against this run's eventDir, so PZLEVENT must already have run in the same
            // iteration.
            requireSameMoves(eventDir, dir);
            return s.elapsed;
        };
        event.push_back(e.elapsed);
        eventCpu.push_back(e.cpu);
        peak = std::max(peak, e.peakMemoryKiB);
        shell.push_back(script("plain", shellDir));
        durable.push_back(script("durable", durableDir));
        const Finished f = afterSync([&] { return runToEnd(programs / "pzlrotationfloor", {}, floorDir, {}); });
        if (f.exitStatus != 0) throw std::runtime_error("the rotation floor failed in " + floorDir.string());
        floor.push_back(f.elapsed);
    }
    // The aggregate follows RotationFigures' field order: runs, event, eventCpu, peak, shell,
    // durableShell, floor.
    return {runs, median(event), median(eventCpu), peak, median(shell), median(durable), median(floor)};
}

}  // namespace pzl::bench
