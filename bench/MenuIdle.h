// Processor time and terminal traffic of the main menu while it waits for a key.
#pragma once

#include <filesystem>

namespace pzl::bench {

struct MenuIdleFigures {
    double seconds;
    double cpuPercent;     // of one core
    std::size_t bytesSent; // to the terminal while waiting
};

MenuIdleFigures measureMenuIdle(const std::filesystem::path& programs, double seconds);

}  // namespace pzl::bench
