// Runs from a scheduled job: no terminal, no locale, possibly no standard input.
#include <syslog.h>

#include <csignal>
#include <iostream>

#include "Arguments.h"
#include "CommandLine.h"
#include "EventOptions.h"
#include "EventRun.h"
#include "SystemClock.h"
#include "Transaction.h"

namespace {

int runEvent(int argc, char** argv) {
    pzl::Arguments arguments;
    if (auto status =
            pzl::takeArguments(argc, argv, pzl::kEventOptions, pzl::kEventUsage, arguments, std::cout, std::cerr))
        return *status;
    if (auto problem = pzl::enterGameDirectory(arguments))
        return pzl::usageError(pzl::kEventUsage, *problem, std::cerr);
    const pzl::GameDir dir = pzl::GameDir::working();
    pzl::setProgramName("PZLEVENT");
    // The report is given in place of a run: no lock, no rotation, no file written.
    if (arguments.has("--status")) return pzl::runStatusOption(dir, arguments, std::cout, std::cerr);
    const pzl::EventNotices notices{&std::cerr, [](int priority, std::string_view line) {
                                        static const bool opened = (::openlog("PZLEVENT", LOG_PID, LOG_USER), true);
                                        (void)opened;
                                        ::syslog(priority, "%.*s", static_cast<int>(line.size()), line.data());
                                    }};
    pzl::EventRun run(dir, std::cout, pzl::localNow, pzl::sleepSeconds, notices);
    if (arguments.has("--json")) return pzl::usageError(pzl::kEventUsage, "--json goes with --status", std::cerr);
    if (arguments.has("--dry-run")) return run.dryRun(arguments.operandText());
    return run.run(arguments.operandText());
}

}  // namespace

int main(int argc, char** argv) {
    // A closed standard descriptor would be taken by the next file opened, and the
    // console lines would land in a game file.
    pzl::holdStandardDescriptors();
    // A reader of the console lines that went away must not stop a rotation half-way.
    std::signal(SIGPIPE, SIG_IGN);
    return pzl::guardedMain("PZLEVENT", [&] { return runEvent(argc, argv); });
}
