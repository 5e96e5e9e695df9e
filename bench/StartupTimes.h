// Start-up of each tool to its menu on full databases, beside the floor: a program that
// only reads the same two files.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace pzl::bench {

// The tools the main menu starts, in the order of its keys 1 to 6.
inline const std::vector<std::string> kTools{"PZLCHANG", "PZLPUZZL", "PZLIMPRT", "PZLDUPCK", "PZLRECYC", "PZLINIT"};
// The floor program, built beside the suite's programs.
inline constexpr char kFloorProgram[] = "pzlfloor";

struct StartupFigure {
    std::string program;
    std::chrono::nanoseconds median;  // from the start until its menu (or the floor's line) has come
    long peakMemoryKiB;               // the largest over the runs
};

struct StartupFigures {
    int runs;
    StartupFigure floor;
    std::vector<StartupFigure> tools;  // in the order of kTools
};

// Each program is started `runs` times straight under a terminal in one game directory,
// the control file present and pauses at zero, the programs taking turns.
StartupFigures measureStartups(const std::filesystem::path& programs, int runs);

}  // namespace pzl::bench
