// Runs from a scheduled job: no terminal, no locale, possibly no standard input.
#include <csignal>
#include <iostream>

#include "CommandLine.h"
#include "EventOptions.h"
#include "EventRun.h"
#include "SystemClock.h"
#include "Transaction.h"

int main(int argc, char** argv) {
    // A closed standard descriptor would be taken by the next file opened, and the
    // console lines would land in a game file.
    pzl::holdStandardDescriptors();

    // A reader of the console lines that went away must not stop a rotation half-way.
    std::signal(SIGPIPE, SIG_IGN);

    const std::string commandLine = pzl::commandLineText(argc, argv);
    const pzl::GameDir dir = pzl::GameDir::working();
    pzl::setProgramName("PZLEVENT");
    // An option is answered in place of a run: no lock, no rotation, no file written.
    if (auto call = pzl::optionCall(commandLine)) return pzl::runEventOption(dir, *call, std::cout, std::cerr);
    pzl::EventRun run(dir, std::cout, pzl::localNow, pzl::sleepSeconds);
    return run.run(commandLine);
}
