/*
 * Times each program from its start under a pseudo-terminal until its marker text appears, and
 * keeps the largest peak memory it showed. The floor program goes first in the list and the tools
 * follow in kTools order; measureStartups relies on that order to tell the floor from the tools. A
 * first, unmeasured round warms the page cache.
 */
#include "StartupTimes.h"

#include <stdexcept>

#include "GameFixture.h"
#include "Median.h"
#include "PtyProcess.h"

namespace pzl::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Samples {
    std::string program;
    std::string marker;  // the text that shows it has come as far as its menu
    std::vector<std::chrono::nanoseconds> times;
    long peakMemoryKiB = 0;

    void startOnce(const std::filesystem::path& programs, const std::filesystem::path& game) {
        // The clock starts before the process is created, so creating it counts in the time.
        const auto start = Clock::now();
        PtyProcess process(programs / program, {}, game);
        if (!process.waitFor(marker, std::chrono::seconds(10)))
            throw std::runtime_error(program + " did not show \"" + marker + "\" within 10 seconds");
        times.push_back(Clock::now() - start);
        // Peak memory is read while the process is still alive, before its destructor ends it.
        peakMemoryKiB = std::max(peakMemoryKiB, process.peakMemoryKiB());
    }

    StartupFigure figure() const { return {program, median(times), peakMemoryKiB}; }
};

}  // namespace

StartupFigures measureStartups(const std::filesystem::path& programs, int runs) {
    WorkDir dir;
    writeFullGame(dir.path());
    std::vector<Samples> samples{{kFloorProgram, "FILES READ", {}, 0}};
    for (const auto& tool : kTools) samples.push_back({tool, "Enter Your Choice", {}, 0});

    // One round unmeasured, so that every program and file is in the page cache.
    for (auto& s : samples) s.startOnce(programs, dir.path());
    // Only the warm-up times are dropped; peak memory from that round is kept.
    for (auto& s : samples) s.times.clear();
    for (int run = 0; run < runs; ++run)
        for (auto& s : samples) s.startOnce(programs, dir.path());

    StartupFigures figures{runs, samples.front().figure(), {}};
    for (std::size_t i = 1; i < samples.size(); ++i) figures.tools.push_back(samples[i].figure());
    return figures;
}

}  // namespace pzl::bench
