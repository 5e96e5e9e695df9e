// The unattended rotation on files far larger than the game makes: a hall of fame of
// 20,000 players and one of 1,000,000, an archive of 1,000,000 lines (which the status
// counts and the rotation adds to), and a regular database of 100 MB (which it must
// refuse, reading no more of it than the limit needs).
#pragma once

#include <chrono>
#include <filesystem>

namespace pzl::bench {

struct LargeFileFigures {
    int hallOfFameEntries = 0;
    std::chrono::nanoseconds rotation{};    // median wall time of PZLEVENT with that hall of fame
    double databaseMiB = 0;                 // the size of the oversized TIRZO.DAT
    long refusalPeakMemoryKiB = 0;          // PZLEVENT's largest resident set while refusing it
    int archiveLines = 0;                   // the lines of the long TIRZOQUE.OLD
    long archiveStatusPeakMemoryKiB = 0;    // PZLEVENT --status with it
    long archiveRotationPeakMemoryKiB = 0;  // a rotation that adds a set to it
    int hugeHallOfFameEntries = 0;          // the players of the huge TIRZO.HOF
    double hugeHallOfFameMiB = 0;           // its size
    long hugeHallOfFamePeakMemoryKiB = 0;   // a rotation that updates it
};

LargeFileFigures measureLargeFiles(const std::filesystem::path& programs, int runs);

}  // namespace pzl::bench
