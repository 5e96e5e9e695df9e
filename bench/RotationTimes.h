// A full unattended rotation (PZLEVENT) on full databases beside the same file moves
// done by a shell script, once left in the page cache and once flushed like PZLEVENT.
#pragma once

#include <chrono>
#include <filesystem>

namespace pzl::bench {

struct RotationFigures {
    int runs;
    std::chrono::nanoseconds event;         // median wall time of PZLEVENT
    std::chrono::nanoseconds eventCpu;      // its median processor time
    long eventPeakMemoryKiB;                // the largest over the runs
    std::chrono::nanoseconds shell;         // the script, writes left in the page cache
    std::chrono::nanoseconds durableShell;  // the script, each write flushed to disk
    std::chrono::nanoseconds floor;         // the same reads and ten replacements, two flushes in all
};

// Every run starts from a fresh copy of the game, with nothing left for the disk to do
// from earlier runs. Throws when the script and PZLEVENT leave different files behind.
RotationFigures measureRotation(const std::filesystem::path& programs, const std::filesystem::path& shellScript,
                                int runs);

}  // namespace pzl::bench
