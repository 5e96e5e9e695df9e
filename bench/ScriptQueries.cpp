/*
 * Times three whole-database script queries on one generated regular database of 32767 puzzles.
 * Each run goes through all three in turn, so their repeats alternate instead of coming back to
 * back. Each command must end with the status recorded for it, or the measurement throws. A figure
 * is the command line joined with spaces and the median of its times.
 */
#include "ScriptQueries.h"

#include <stdexcept>

#include "ChildProcess.h"
#include "GameFixture.h"
#include "Median.h"

namespace pzl::bench {
namespace {

constexpr int kPuzzles = 32767;

// The status is compared exactly: PZLDUPCK --list --similar is expected to end with 1, so 0 from
// it throws.
struct Command {
    std::string program;
    std::vector<std::string> args;
    int status;  // what the fixture's data makes it end with
};

}  // namespace

ScriptQueryFigures measureScriptQueries(const std::filesystem::path& programs, int runs) {
    WorkDir dir;
    writeLargeRegularGame(dir.path(), kPuzzles);
    // "777" is in some hundred texts; the repeated texts make groups of two.
    const std::vector<Command> commands{
        {"PZLPUZZL", {"--list"}, 0}, {"PZLPUZZL", {"--find", "777"}, 0}, {"PZLDUPCK", {"--list", "--similar"}, 1}};
    std::vector<std::vector<std::chrono::nanoseconds>> times(commands.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const Command& command = commands[i];
            const Finished f = runToEnd(programs / command.program, command.args, dir.path(),
                                        {"PZL_PAUSE_SCALE=0", "PZL_TERMINAL_CHARSET=UTF-8"});
            // The message names the program and only its first argument.
            if (f.exitStatus != command.status)
                throw std::runtime_error(command.program + " " + command.args.front() + " ended with status " +
                                         std::to_string(f.exitStatus));
            times[i].push_back(f.elapsed);
        }
    ScriptQueryFigures figures{runs, kPuzzles, {}};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::string command = commands[i].program;
        // Joins program and arguments, e.g. "PZLDUPCK --list --similar".
        for (const std::string& arg : commands[i].args) command += " " + arg;
        figures.commands.push_back({command, median(times[i])});
    }
    return figures;
}

}  // namespace pzl::bench
