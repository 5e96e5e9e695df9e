// The console on a real terminal: raw keyboard (no echo, no canonical mode, signals
// kept), VT100 cursor positioning, code page 437 shown as UTF-8 under a UTF-8 locale
// and as raw bytes otherwise. It never clears the screen on its own: the screen is
// shared by the programs across hand-offs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Console.h"

namespace pzl {

// Thrown out of a console operation once SIGINT, SIGTERM or SIGHUP has arrived; the
// program unwinds (saving what it may), restores the terminal and ends.
struct Interrupted {
    int signal;
};

class Terminal : public Console {
public:
    // Takes standard input and output, which must be a terminal of at least 80 x 24:
    // otherwise throws OperatorError with the one line to print.
    Terminal();
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Puts the terminal back in the mode it was found in (before a hand-off and at exit).
    void restoreMode();
    // Keys typed before the first wait for a key are dropped there, unread.
    void discardKeysTypedAhead();
    // What `draw` writes is taken as on the screen already, and not sent: the frame a
    // program that handed over drew, which this one must draw again after a resize.
    void assumeDrawn(const std::function<void()>& draw);

    void writeAt(int row, int column, std::string_view text, bool lineEnd = false) override;
    void moveTo(int row, int column) override;
    void clearScreen() override;
    std::optional<Key> waitKeyOrNextSecond() override;
    Key readKey() override;
    using Console::readLine;
    std::string readLine(std::string_view prompt, int lastColumn) override;
    void pause(int seconds) override;
    DateTime now() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Installs the signal handlers: SIGINT, SIGQUIT, SIGTERM and SIGHUP end the program
// (no restart, so that a wait returns and the console operation throws Interrupted);
// SIGTSTP puts the terminal back before the program stops; SIGCONT and SIGWINCH have
// the whole screen drawn again at the next wait.
void installInterruptHandlers();
// While one lives, SIGINT, SIGTERM and SIGHUP do not stop the work in hand: a pause
// ends at once instead of ending the program, so that work the operator has confirmed
// (a rotation, an initialisation) is carried out rather than discarded; its changes
// are one transaction either way. The next wait for a key after it ends the program.
class InterruptsDeferred {
public:
    InterruptsDeferred();
    ~InterruptsDeferred();
    InterruptsDeferred(const InterruptsDeferred&) = delete;
    InterruptsDeferred& operator=(const InterruptsDeferred&) = delete;
};

}  // namespace pzl
