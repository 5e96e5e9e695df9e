// A program run to its end without a terminal, as a scheduled job runs it, and what it cost.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace pzl::bench {

struct Finished {
    std::chrono::nanoseconds elapsed;  // from the start to the end, wall clock
    std::chrono::nanoseconds cpu;      // user and system time, its own children's included
    long peakMemoryKiB;                // the largest resident set
    int exitStatus;                    // 128 + the signal when a signal ended it
};

// Runs the program in `workDir` with standard input and output on /dev/null and
// exactly the given environment ("NAME=value" entries), and waits for it.
Finished runToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& workDir, const std::vector<std::string>& environment);

}  // namespace pzl::bench
