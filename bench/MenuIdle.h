// Processor time and terminal traffic of the main menu while it waits for a key.
#pragma once

#include <cstddef>
#include <filesystem>

namespace pzl::bench {

struct MenuIdleFigures {
    double seconds;
    double cpuPercent;      // of one core
    std::size_t bytesSent;  // to the terminal while waiting
    int clockUpdates;       // times of day written in that time
    int staleUpdates;       // of them, those that did not show the second in which they came
    long peakMemoryKiB;     // of PZLMAINT up to the end of the wait

    bool clockCurrent() const { return staleUpdates == 0 && clockUpdates >= static_cast<int>(seconds) - 1; }
};

MenuIdleFigures measureMenuIdle(const std::filesystem::path& programs, double seconds);

}  // namespace pzl::bench
