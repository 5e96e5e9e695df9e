// The unattended rotation on files far larger than the game makes: a hall of fame of
// 20,000 players, and a regular database of 100 MB (which it must refuse, reading no
// more of it than the limit needs).
#pragma once

#include <chrono>
#include <filesystem>

namespace pzl::bench {

struct LargeFileFigures {
    int hallOfFameEntries;
    std::chrono::nanoseconds rotation;  // median wall time of PZLEVENT with that hall of fame
    double databaseMiB;                 // the size of the oversized TIRZO.DAT
    long refusalPeakMemoryKiB;          // PZLEVENT's largest resident set while refusing it
};

LargeFileFigures measureLargeFiles(const std::filesystem::path& programs, int runs);

}  // namespace pzl::bench
