// Prints the suite's performance figures as one table, each figure measured beside its
// yardstick in the same run. Not a test: run it by hand from a Release build,
//   build/bin/pzlbench
// docs/performance.md keeps the latest table and says what the figures mean.
#include <sys/vfs.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "BusyDisk.h"
#include "DuplicateCheck.h"
#include "GameFixture.h"
#include "LargeFiles.h"
#include "MenuIdle.h"
#include "ProgramMain.h"
#include "RotationTimes.h"
#include "ScriptQueries.h"
#include "StartupTimes.h"
#include "Table.h"

namespace {

using namespace pzl::bench;

// How long measureMenuIdle watches PZLMAINT's menu.
constexpr double kIdleSeconds = 10.0;
// Each run count below is passed as `runs` to its measurement.
constexpr int kStartupRuns = 15;
constexpr int kRotationRuns = 21;
constexpr int kLargeRotationRuns = 5;
constexpr int kDuplicateCheckRuns = 5;
constexpr int kBusyDiskRuns = 7;
constexpr int kScriptQueryRuns = 11;
// 8 * 1024 KiB is 8 MiB, the bound behind "under 8 MB" in the memory rows.
constexpr long kMemoryGoalKiB = 8 * 1024;

// The pattern must take exactly one double; text longer than 63 characters is cut by snprintf.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// E.g. 1234567 ns gives "1.23 ms".
std::string ms(std::chrono::nanoseconds t) {
    return format("%.2f ms", std::chrono::duration<double, std::milli>(t).count());
}
// E.g. 8192 KiB gives "8.0 MB".
std::string mb(long kib) { return format("%.1f MB", static_cast<double>(kib) / 1024.0); }
// a over b as doubles, e.g. 12 ms against 5 ms gives 2.4.
double ratio(std::chrono::nanoseconds a, std::chrono::nanoseconds b) {
    return static_cast<double>(a.count()) / static_cast<double>(b.count());
}
// An unmet goal prints as upper-case "NO".
const char* met(bool yes) { return yes ? "yes" : "NO"; }

// The file system the game directories were made on: fsync costs nothing on tmpfs.
std::string fileSystemOf(const std::filesystem::path& dir) {
    struct statfs fs {};
    // A failed statfs gives a text instead of throwing, so the report still ends.
    if (::statfs(dir.c_str(), &fs) != 0) return "unknown file system";
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53: return "ext2/3/4";
        case 0x01021994: return "tmpfs: fsync costs nothing here, unlike on a disk";
        case 0x58465342: return "xfs";
        case 0x9123683E: return "btrfs";
        case 0x794C7630: return "overlayfs";
        // A type not listed is printed in hexadecimal.
        default: {
            char text[48];
            std::snprintf(text, sizeof text, "file system type 0x%lx", static_cast<unsigned long>(fs.f_type));
            return text;
        }
    }
}

}  // namespace

int main() {
    try {
        const auto programs = pzl::programFolder();
        // Every measurement is taken before any row is built, so a throw from any of them stops
        // the run with no table printed.
        const auto idle = measureMenuIdle(programs, kIdleSeconds);
        const auto startups = measureStartups(programs, kStartupRuns);
        const auto rotation = measureRotation(programs, PZL_SHELL_ROTATION, kRotationRuns);
        const auto check = measureDuplicateCheck(programs, kDuplicateCheckRuns);
        const auto large = measureLargeFiles(programs, kLargeRotationRuns);
        const auto busy = measureBusyDisk(programs, kBusyDiskRuns);
        const auto queries = measureScriptQueries(programs, kScriptQueryRuns);

        // Six columns: each add below must pass six cells, or Table throws.
        Table table({"Figure", "Measured", "Against", "Against, flushed like PZLEVENT", "Goal", "Met"});
        const std::string waiting = format("PZLMAINT menu waiting %.0f s", idle.seconds);
        table.add({waiting + ": processor time", format("%.3f %% of one core", idle.cpuPercent), "-", "-",
                   "under 1 % of one core", met(idle.cpuPercent < 1.0)});
        table.add({waiting + ": clock and terminal",
                   std::to_string(idle.clockUpdates) + " clock updates (" + std::to_string(idle.staleUpdates) +
                       " stale), " + std::to_string(idle.bytesSent) + " bytes",
                   "-", "-", "clock current to the second", met(idle.clockCurrent())});
        for (const auto& tool : startups.tools) {
            // Ratio of medians: a tool at 12 ms against a floor of 5 ms gives 2.4x, which meets
            // the 3x goal.
            const double times = ratio(tool.median, startups.floor.median);
            table.add({"Start-up to the menu, " + tool.program, ms(tool.median),
                       "floor " + ms(startups.floor.median) + format(" (%.1fx)", times), "-", "within 3x the floor",
                       met(times <= 3.0)});
        }
        // Script over PZLEVENT, so a larger figure means PZLEVENT is faster: 50 ms against 8 ms
        // gives 6.25x, meeting the 5x goal.
        const double asFast = ratio(rotation.shell, rotation.event);
        table.add({"Full rotation, PZLEVENT", ms(rotation.event),
                   "head/tail/cat script " + ms(rotation.shell) + format(" (%.2fx as fast)", asFast),
                   "same script with sync " + ms(rotation.durableShell) +
                       format(" (%.2fx as fast)", ratio(rotation.durableShell, rotation.event)),
                   "5x as fast as the script", met(asFast >= 5.0)});
        // PZLEVENT over its floor: 12 ms against 10 ms gives 1.2x, within the 1.5x goal.
        const double overFloor = ratio(rotation.event, rotation.floor);
        table.add({"Full rotation, PZLEVENT, against its floor", ms(rotation.event),
                   "floor " + ms(rotation.floor) + format(" (%.2fx)", overFloor), "-", "within 1.5x the floor",
                   met(overFloor <= 1.5)});
        // Judged against busy.quiet.betterFloor(), with a tighter 1.3x goal than the full
        // rotation's.
        const double quiet = ratio(busy.quiet.event, busy.quiet.betterFloor());
        table.add({"Steady rotation (20 restore points kept), quiet disk", ms(busy.quiet.event),
                   "better floor " + ms(busy.quiet.betterFloor()) + format(" (%.2fx)", quiet),
                   "own files " + ms(busy.quiet.ownFloor) + ", one syncfs " + ms(busy.quiet.syncFloor),
                   "within 1.3x the better floor", met(quiet <= 1.3)});
        // With another program's data pending, the goal is judged against the own-files floor
        // alone; the syncfs floor is shown beside it only as a figure.
        const double pending = ratio(busy.pending.event, busy.pending.ownFloor);
        table.add({"Steady rotation, 128 MiB of another program's data pending", ms(busy.pending.event),
                   "own-files floor " + ms(busy.pending.ownFloor) + format(" (%.2fx)", pending),
                   "one syncfs " + ms(busy.pending.syncFloor), "within 1.5x the own-files floor", met(pending <= 1.5)});
        // The same dry run with and without the unrelated files beside it, e.g. 3 ms against 2 ms
        // gives 1.5x.
        const double crowded = ratio(busy.crowdedDryRun, busy.dryRun);
        table.add({"PZLEVENT --dry-run among 20000 unrelated files", ms(busy.crowdedDryRun),
                   "without them " + ms(busy.dryRun) + format(" (%.2fx)", crowded), "-", "at most 2x",
                   met(crowded <= 2.0)});
        // "As on a quiet disk" is taken as at most 1.5x the quiet-disk time.
        const double menuPending = ratio(busy.menuPending, busy.menuQuiet);
        table.add({"PZLMAINT to its menu, 128 MiB of another program's data pending", ms(busy.menuPending),
                   "quiet disk " + ms(busy.menuQuiet) + format(" (%.2fx)", menuPending), "-",
                   "flushes nothing: as on a quiet disk", met(menuPending <= 1.5)});
        // Converted to seconds for the 0.5 s goal.
        const double largeSeconds = std::chrono::duration<double>(large.rotation).count();
        table.add({"Full rotation with " + std::to_string(large.hallOfFameEntries) + " players in the hall of fame",
                   ms(large.rotation), "-", "-", "under 0.5 s", met(largeSeconds < 0.5)});
        // MiB to KiB, to compare with peak memory in KiB: a 64 MB file gives 65536 KiB, so the
        // goal is a peak below 131072 KiB.
        const double databaseKiB = large.databaseMiB * 1024;
        table.add({format("Peak memory, PZLEVENT refusing a %.0f MB TIRZO.DAT", large.databaseMiB),
                   mb(large.refusalPeakMemoryKiB), format("file %.0f MB", large.databaseMiB), "-",
                   "under twice the file", met(static_cast<double>(large.refusalPeakMemoryKiB) < 2 * databaseKiB)});
        // Both archive rows share the 16 MB goal, 16384 KiB.
        const auto archiveRow = [&](const std::string& what, long kib) {
            table.add({"Peak memory, " + what + " with a " + std::to_string(large.archiveLines) + "-line TIRZOQUE.OLD",
                       mb(kib), "-", "-", "under 16 MB", met(kib < 16 * 1024)});
        };
        archiveRow("PZLEVENT --status", large.archiveStatusPeakMemoryKiB);
        archiveRow("PZLEVENT rotation", large.archiveRotationPeakMemoryKiB);
        // E.g. a 10 MB hall of fame gives 3 * 10240 + 8192 = 38912 KiB as the most allowed.
        const double hofKiB = large.hugeHallOfFameMiB * 1024;
        table.add({"Peak memory, rotation with " + std::to_string(large.hugeHallOfFameEntries) +
                       " players in the hall of fame",
                   mb(large.hugeHallOfFamePeakMemoryKiB), format("file %.0f MB", large.hugeHallOfFameMiB), "-",
                   "within 3x the file plus 8 MB",
                   met(static_cast<double>(large.hugeHallOfFamePeakMemoryKiB) <= 3 * hofKiB + 8 * 1024)});
        // A figure with no yardstick and no goal.
        table.add({"Duplicate check of " + std::to_string(check.texts) + " texts, " + std::to_string(check.duplicates) +
                       " deleted, PZLDUPCK",
                   ms(check.median), "-", "-", "-", "-"});
        // "A few tens of ms" is checked as a median below 50 ms.
        for (const auto& query : queries.commands)
            table.add({query.command + ", " + std::to_string(queries.puzzles) + " regular puzzles", ms(query.median),
                       "-", "-", "a few tens of ms", met(query.median < std::chrono::milliseconds(50))});
        // Each memory row shows the floor's peak beside the program's and is judged against
        // kMemoryGoalKiB.
        auto memory = [&](const std::string& program, const std::string& during, long kib) {
            table.add({"Peak memory, " + program + " (" + during + ")", mb(kib),
                       "floor " + mb(startups.floor.peakMemoryKiB), "-", "under 8 MB", met(kib < kMemoryGoalKiB)});
        };
        memory("PZLMAINT", "menu", idle.peakMemoryKiB);
        for (const auto& tool : startups.tools) {
            // The duplicate check's run holds its start-up as well.
            if (tool.program == "PZLDUPCK")
                memory(tool.program, "start-up, check, deletion", std::max(tool.peakMemoryKiB, check.peakMemoryKiB));
            else
                memory(tool.program, "start-up", tool.peakMemoryKiB);
        }
        memory("PZLEVENT", "rotation", rotation.eventPeakMemoryKiB);
        std::fputs(table.markdown().c_str(), stdout);
        // Run counts come back from the measurements, so these lines show the counts actually
        // used.
        std::printf(
            "\nMedians of %d start-ups, %d rotations, %d duplicate checks and %d runs of each script query; pauses "
            "at zero.\n",
            startups.runs, rotation.runs, check.runs, queries.runs);
        std::printf(
            "PZLEVENT's rotation used %s of processor time (its start-up and the kernel's work on the\n"
            "files included); the rest of its %s is waiting for the disk.\n",
            ms(rotation.eventCpu).c_str(), ms(rotation.event).c_str());
        // The file system reported is that of the temporary directory path, looked up again here.
        std::printf("Game directories under %s (%s).\n", std::filesystem::temp_directory_path().c_str(),
                    fileSystemOf(std::filesystem::temp_directory_path()).c_str());
    } catch (const std::exception& e) {
        // Any std::exception ends the program with status 1 and its message on stderr; one thrown
        // before the table is printed leaves stdout empty.
        std::fprintf(stderr, "pzlbench: %s\n", e.what());
        return 1;
    }
}
