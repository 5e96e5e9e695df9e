/*
 * Measures the suite's programs under disk pressure and in a crowded directory, and returns
 * medians in a BusyDiskFigures. measureBusyDisk builds one full game in a WorkDir and gives it
 * twenty restore points. It then times PZLEVENT and both pzlrotationfloor variants, each run on a
 * fresh copy of the game, first on a quiet disk and then with 128 MiB of unflushed data waiting.
 * After that it times PZLEVENT --dry-run in the game and in a copy holding 20,000 empty files, and
 * PZLMAINT from its start to its menu. Each measured start is preceded by ::sync(), so the writes
 * of earlier copies are not charged to the run.
 */
#include "BusyDisk.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "GameFixture.h"
#include "Median.h"
#include "PtyProcess.h"

namespace pzl::bench {
namespace {

namespace fs = std::filesystem;

// 128 << 20 is 128 × 1,048,576 bytes; leavePending writes it in 1 MiB blocks, so 128 writes.
constexpr std::size_t kPendingBytes = std::size_t{128} << 20;
constexpr int kKeptPoints = 20;
constexpr int kUnrelatedFiles = 20000;

// The game after enough rotations to keep its 20 restore points: the one a first
// rotation leaves, numbered 1 to 20.
void keepTwentyPoints(const fs::path& programs, const fs::path& work, const fs::path& game) {
    // The first rotation happens in a scratch copy, so the game itself stays unrotated; only the
    // scratch copy's restore point 1 is reused.
    const fs::path scratch = work / "scratch";
    copyGame(game, scratch);
    if (runToEnd(programs / "PZLEVENT", {kConfigName}, scratch, {}).exitStatus != 0)
        throw std::runtime_error("PZLEVENT could not make a first restore point in " + scratch.string());
    const fs::path points = game / ".pzlrestore";
    fs::create_directories(points);
    // The same folder is copied under the names 1 to 20, so all kept points hold identical
    // content.
    for (int id = 1; id <= kKeptPoints; ++id)
        fs::copy(scratch / ".pzlrestore" / "1", points / std::to_string(id), fs::copy_options::recursive);
    fs::remove_all(scratch);
}

// Another program's data, written and not yet flushed, on the same file system.
void leavePending(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Each block is 1 MiB of 'x', so the loop below runs exactly 128 times.
    const std::string block(std::size_t{1} << 20, 'x');
    for (std::size_t written = 0; written < kPendingBytes; written += block.size()) out << block;
    // flush hands the data to the kernel without forcing it to disk, so it stays waiting to be
    // written while the measured program runs.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

// The program gets PZL_PAUSE_SCALE=0 as its whole environment; any exit status other than
// `expected` throws, and the result is the wall time from runToEnd.
std::chrono::nanoseconds timed(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir,
                               int expected) {
    const Finished f = runToEnd(program, args, dir, {"PZL_PAUSE_SCALE=0"});
    if (f.exitStatus != expected)
        throw std::runtime_error(program.filename().string() + " ended with status " + std::to_string(f.exitStatus) +
                                 " in " + dir.string());
    return f.elapsed;
}

// Each run measures three sides in the fixed order event, own, sync, each in its own copy named
// after the side and the run, such as "event0". The result is the median of each side over all
// runs.
RotationBeside rotations(const fs::path& programs, const fs::path& work, const fs::path& game, int runs, bool pending) {
    std::vector<std::chrono::nanoseconds> event, own, sync;
    for (int run = 0; run < runs; ++run) {
        auto measure = [&](const char* side, const std::function<std::chrono::nanoseconds(const fs::path&)>& what) {
            const fs::path dir = work / (side + std::to_string(run));
            copyGame(game, dir);
            ::sync();
            if (pending) leavePending(work / "pending");
            const auto elapsed = what(dir);
            // In quiet runs no pending file exists; the non-throwing remove then just returns
            // false.
            fs::remove(work / "pending");
            fs::remove_all(dir);
            return elapsed;
        };
        event.push_back(
            measure("event", [&](const fs::path& d) { return timed(programs / "PZLEVENT", {kConfigName}, d, 0); }));
        own.push_back(
            measure("own", [&](const fs::path& d) { return timed(programs / "pzlrotationfloor", {"own"}, d, 0); }));
        sync.push_back(
            measure("sync", [&](const fs::path& d) { return timed(programs / "pzlrotationfloor", {}, d, 0); }));
    }
    // For 5 runs, median takes the 3rd fastest; for 4 runs, the 2nd.
    return {median(event), median(own), median(sync)};
}

// PZLMAINT from its start to its menu in a game whose control file already names the
// configuration: a start that changes nothing, which should flush nothing.
std::chrono::nanoseconds menuStart(const fs::path& programs, const fs::path& work, const fs::path& game, int runs,
                                   bool pending) {
    std::vector<std::chrono::nanoseconds> times;
    for (int run = 0; run < runs; ++run) {
        ::sync();
        if (pending) leavePending(work / "pending");
        // The clock starts before the pseudo-terminal and fork, so the time includes the program's
        // whole start.
        const auto start = std::chrono::steady_clock::now();
        {
            // The inner block ends the process (SIGKILL in the destructor) before the pending file
            // is removed, so the next run starts with nothing left running.
            PtyProcess menu(programs / "PZLMAINT", {kConfigName}, game);
            if (!menu.waitFor("Choose a Menu Option", std::chrono::seconds(10)))
                throw std::runtime_error("PZLMAINT did not show its menu in " + game.string());
            times.push_back(std::chrono::steady_clock::now() - start);
        }
        // The pending file is removed after each run, and the next run writes it again.
        fs::remove(work / "pending");
    }
    return median(times);
}

}  // namespace

// The quiet rotations run before the pending ones, and both work only on copies, so the game stays
// the same for the dry runs and the menu starts that follow.
BusyDiskFigures measureBusyDisk(const fs::path& programs, int runs) {
    WorkDir work;
    const fs::path game = work.path() / "game";
    writeFullGame(game);
    keepTwentyPoints(programs, work.path(), game);
    // The four empty braces zero dryRun, crowdedDryRun, menuQuiet and menuPending; the code below
    // fills each of them in.
    BusyDiskFigures figures{runs,
                            rotations(programs, work.path(), game, runs, false),
                            rotations(programs, work.path(), game, runs, true),
                            {},
                            {},
                            {},
                            {}};

    std::vector<std::chrono::nanoseconds> plain, crowded;
    const fs::path crowdedGame = work.path() / "crowded";
    copyGame(game, crowdedGame);
    // Each temporary ofstream creates an empty file and closes it at once.
    for (int i = 0; i < kUnrelatedFiles; ++i) std::ofstream(crowdedGame / ("unrelated" + std::to_string(i)));
    // As a real directory stands between runs: not changed in the last moments.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int run = 0; run < runs; ++run) {
        // The plain and crowded dry runs alternate within each run, so both meet the same machine
        // state.
        plain.push_back(timed(programs / "PZLEVENT", {"--dry-run", kConfigName}, game, 0));
        crowded.push_back(timed(programs / "PZLEVENT", {"--dry-run", kConfigName}, crowdedGame, 0));
    }
    figures.dryRun = median(plain);
    figures.crowdedDryRun = median(crowded);
    menuStart(programs, work.path(), game, 1, false);  // writes the control file once
    // These starts find the control file as the first start left it.
    figures.menuQuiet = menuStart(programs, work.path(), game, runs, false);
    figures.menuPending = menuStart(programs, work.path(), game, runs, true);
    return figures;
}

}  // namespace pzl::bench
