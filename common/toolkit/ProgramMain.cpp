#include "ProgramMain.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <iostream>
#include <vector>

#include "Arguments.h"
#include "EnvironmentSettings.h"
#include "Printable.h"
#include "Screen.h"
#include "Session.h"
#include "SystemLog.h"
#include "Terminal.h"
#include "Transaction.h"

namespace pzl {

namespace {

// The framed screen is drawn by placing the cursor: a terminal that cannot would show
// the sequences as text. True (said on standard error) for such a terminal.
bool refusesDumbTerminal(const std::string& name) {
    const char* term = std::getenv("TERM");
    if (term == nullptr || std::string_view(term) != "dumb") return false;
    std::fprintf(stderr,
                 "%s: the terminal cannot place the cursor (TERM=dumb). Start it in a terminal that can, such as "
                 "xterm or the Linux console.\n",
                 name.c_str());
    return true;
}

}  // namespace

int runInteractive(std::string_view programName, const ProgramBody& body) {
    holdStandardDescriptors();
    const std::string name(programName);
    if (refusesDumbTerminal(name)) return kUsageErrorStatus;
    setProgramName(name);
    installInterruptHandlers();
    const GameDir dir = GameDir::working();
    try {
        // What an interrupted run left is finished or discarded before any game file is read.
        Session session = openSession(dir, name);
        if (!session.lock) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), controlsEscaped(inUseMessage(dir)).c_str());
            return 1;
        }
        SessionLock& lock = *session.lock;
        Terminal terminal;
        // Keys pressed in the program before (a second 1 during the menu's pause) were
        // meant for it, not for this one's first question.
        if (lock.handedOn()) {
            terminal.discardKeysTypedAhead();
            // The program that handed over left its frame on the screen: this one draws
            // it again after a resize or a stop as its own.
            terminal.assumeDrawn([&terminal] { drawFrame(terminal); });
        }
        // What the operator must know before the work: a change finished or discarded,
        // and (when they started this program) settings that are not valid, whose line on
        // standard error the screen has covered.
        std::vector<std::string> notes;
        if (session.recovered) notes.push_back(*session.recovered);
        if (!lock.handedOn())
            for (std::string& problem : environmentProblems()) notes.push_back(std::move(problem));
        if (!notes.empty()) {
            drawFrame(terminal);
            for (const std::string& note : notes) showProblem(terminal, kStandardWorkArea, note);
            clearWorkArea(terminal);
        }
        Outcome outcome;
        try {
            outcome = body(terminal, dir);
        } catch (const Interrupted& interrupted) {
            terminal.moveTo(24, 1);
            terminal.restoreMode();
            return 128 + interrupted.signal;
        }
        terminal.moveTo(24, 1);
        terminal.restoreMode();
        if (outcome.nextProgram.empty()) return outcome.exitStatus;

        // The next program starts from beside this one, never from the game directory or
        // the search path: a file planted among the game's files must not run.
        auto path = programFolder() / outcome.nextProgram;
        lock.passOn();
        char* args[] = {outcome.nextProgram.data(), nullptr};
        ::execv(path.c_str(), args);
        std::fprintf(stderr, "%s: cannot start %s: %s\n", name.c_str(), path.c_str(), std::strerror(errno));
        return 1;
    } catch (const OperatorError& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), controlsEscaped(e.what()).c_str());
        return 1;
    }
}

namespace {

// Options, then the script run or the dialogue.
int runTool(int argc, char** argv, const ToolProgram& program, const ProgramBody& body) {
    const std::string name(program.name);
    std::vector<KnownOption> options(program.options.begin(), program.options.end());
    options.push_back(kDirectoryOption);
    const ProgramUsage usage{
        program.name, "Usage: " + name + "\n" + std::string(program.scriptUsage) + "       " + name +
                          " -h | --help | -V | --version\n\n" + std::string(program.task) +
                          "A tool of the TIRZO maintenance menu: PZLMAINT starts it in the game\n"
                          "directory. Started by hand there, it needs the PZLCNTL.DAT that PZLMAINT writes,\n"
                          "and it hands back to PZLMAINT when it ends.\n\n" +
                          optionsHelp(options) + "\nExit status: 0 done; 1 refused; 2 usage error or fault. See " +
                          std::string(program.manualPage) + ".\n"};
    Arguments arguments;
    // Usage errors and what a script run refuses reach the system log as well.
    LoggedErrors err(std::cerr, program.name);
    if (auto status = takeArguments(argumentWords(argc, argv), options, usage, arguments, std::cout, err))
        return *status;
    if (auto problem = enterGameDirectory(arguments)) return usageError(usage, *problem, err);
    if (program.script)
        if (auto status = program.script(arguments, usage, err)) return *status;
    if (!arguments.operands.empty())
        return usageError(usage, "takes no file name or other word: " + arguments.operandText(), err);
    err.flush();
    return runInteractive(program.name, body);
}

}  // namespace

int toolMain(int argc, char** argv, const ToolProgram& program, const ProgramBody& body) {
    holdStandardDescriptors();
    // The restore points a script option leaves name the program too.
    setProgramName(program.name);
    return guardedMain(program.name, [&] { return runTool(argc, argv, program, body); });
}

}  // namespace pzl
