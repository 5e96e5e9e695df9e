// Prints the suite's performance figures as one table. Not a test: run it by hand,
//   build/bin/pzlbench
// from a Release build; docs/performance.md keeps the latest table.
#include <cstdio>
#include <exception>

#include "MenuIdle.h"
#include "ProgramMain.h"

int main() {
    try {
        const auto programs = pzl::programFolder();
        auto idle = pzl::bench::measureMenuIdle(programs, 10.0);
        std::printf("| figure | value | goal |\n|---|---|---|\n");
        std::printf("| PZLMAINT menu waiting %.0f s: processor time | %.3f %% of one core | under 1 %% |\n",
                    idle.seconds, idle.cpuPercent);
        std::printf("| PZLMAINT menu waiting %.0f s: bytes sent to the terminal | %zu | about one clock update a second |\n",
                    idle.seconds, idle.bytesSent);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pzlbench: %s\n", e.what());
        return 1;
    }
}
