// What every interactive program's main does around its logic: open the terminal, hold
// the session lock, run, restore the terminal, and hand off to the next program.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Arguments.h"
#include "CommandLine.h"
#include "Console.h"
#include "GameDir.h"

namespace pzl {

// What comes after a program's run: the end (with an exit status), or another program
// of the suite started in its place.
struct Outcome {
    std::string nextProgram;  // empty: the program ends
    int exitStatus = 0;

    static Outcome end(int status = 0) { return {{}, status}; }
    static Outcome startProgram(std::string name) { return {std::move(name), 0}; }
};

using ProgramBody = std::function<Outcome(Console&, const GameDir&)>;
// Runs an interactive program in the working directory and carries out its outcome.
// Returns the exit status when the program ends (a hand-off does not return).
int runInteractive(std::string_view programName, const ProgramBody& body);

// The main of a tool the menu starts: the suite's options (-h, -V), no other word on
// the command line, then the run.
struct ToolProgram {
    std::string_view name;        // "PZLCHANG"
    std::string_view task;        // what it does, lines of the help text, each ended by a line end
    std::string_view manualPage;  // "PZLCHANG(1)"
    // A tool that can also run from a script: its usage lines ("PZLIMPRT --regular FILE"),
    // the options (which give their help lines), and the script run, which returns the
    // exit status, or nothing when the arguments ask for the dialogue; it reports its
    // usage errors with the tool's usage. Every tool also takes -C DIR.
    std::string_view scriptUsage = {};
    std::span<const KnownOption> options = {};
    // Its refusals go to `err`: standard error, and the system log.
    std::function<std::optional<int>(const Arguments&, const ProgramUsage&, std::ostream& err)> script = {};
};
int toolMain(int argc, char** argv, const ToolProgram& program, const ProgramBody& body);

}  // namespace pzl
