// The suite on a busy machine and in a crowded directory: a steady rotation (a game that
// keeps its 20 restore points) beside its two floors, on a quiet disk and with another
// program's 128 MiB waiting to be written, the menu's start on both, and the dry run
// among 20,000 unrelated files.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace pzl::bench {

struct RotationBeside {
    std::chrono::nanoseconds event;      // median wall time of PZLEVENT
    std::chrono::nanoseconds ownFloor;   // the floor that flushes only its own files
    std::chrono::nanoseconds syncFloor;  // the floor with one flush of the file system
    std::chrono::nanoseconds betterFloor() const { return std::min(ownFloor, syncFloor); }
};

struct BusyDiskFigures {
    int runs;
    RotationBeside quiet, pending;
    std::chrono::nanoseconds dryRun;         // PZLEVENT --dry-run in the full game
    std::chrono::nanoseconds crowdedDryRun;  // the same with 20,000 unrelated files beside
    std::chrono::nanoseconds menuQuiet;      // PZLMAINT to its menu, the control file as it would write it
    std::chrono::nanoseconds menuPending;    // the same with 128 MiB of another program's data pending
};

BusyDiskFigures measureBusyDisk(const std::filesystem::path& programs, int runs);

}  // namespace pzl::bench
