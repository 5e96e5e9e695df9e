#include "ProgramMain.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Printable.h"
#include "Recovery.h"
#include "Screen.h"
#include "SessionLock.h"
#include "Terminal.h"
#include "Transaction.h"

namespace pzl {

int runInteractive(std::string_view programName, const ProgramBody& body) {
    holdStandardDescriptors();
    const std::string name(programName);
    setProgramName(name);
    installInterruptHandlers();
    const GameDir dir = GameDir::working();
    try {
        SessionLock::refuseRootInForeignDirectory(dir, name);
        Terminal terminal;
        auto lock = SessionLock::acquire(dir);
        if (!lock) {
            terminal.restoreMode();
            std::fprintf(stderr,
                         "%s: another operator session, or the unattended rotation, is working on the game "
                         "files in %s. Try again when it has ended.\n",
                         name.c_str(), controlsEscaped(dir.path().string()).c_str());
            return 1;
        }
        // Keys pressed in the program before (a second 1 during the menu's pause) were
        // meant for it, not for this one's first question.
        if (lock->handedOn()) terminal.discardKeysTypedAhead();
        // What an interrupted run left is finished or discarded before any game file is read.
        if (auto note = recoverInterruptedChanges(dir)) {
            drawFrame(terminal);
            showProblem(terminal, kStandardWorkArea, *note);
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
        lock->passOn();
        char* args[] = {outcome.nextProgram.data(), nullptr};
        ::execv(path.c_str(), args);
        std::fprintf(stderr, "%s: cannot start %s: %s\n", name.c_str(), path.c_str(), std::strerror(errno));
        return 1;
    } catch (const OperatorError& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), controlsEscaped(e.what()).c_str());
        return 1;
    }
}

}  // namespace pzl
