// Runs from a scheduled job: no terminal, no locale, possibly no standard input.
#include <csignal>
#include <iostream>

#include "Arguments.h"
#include "CommandLine.h"
#include "EventOptions.h"

int main(int argc, char** argv) {
    // A closed standard descriptor would be taken by the next file opened, and the
    // console lines would land in a game file.
    pzl::holdStandardDescriptors();
    // A reader of the console lines that went away must not stop a rotation half-way.
    std::signal(SIGPIPE, SIG_IGN);
    return pzl::guardedMain("PZLEVENT",
                            [&] { return pzl::runEventCommand(pzl::argumentWords(argc, argv), std::cout, std::cerr); });
}
