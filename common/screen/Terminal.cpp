#include "Terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <vector>

#include "Cp437.h"
#include "Error.h"
#include "KeyDecoder.h"
#include "SystemClock.h"
#include "TerminalCharset.h"

namespace pzl {
namespace {

using Clock = std::chrono::steady_clock;

// How long the keyboard must stay quiet after ESC for it to be the Escape key rather
// than the start of a function or cursor key's sequence.
constexpr auto kEscapeQuiet = std::chrono::milliseconds(30);
constexpr auto kPasteMarkQuiet = std::chrono::seconds(1);
// Output is sent with one write per waiting operation; a long run of writes without a
// wait is sent once this much has gathered.
constexpr size_t kFlushSize = 4096;
// Rows 24 and 25 stay empty, so the common 80 x 24 terminal is enough.
constexpr int kMinimumRows = 24;

// The signals that end a program cleanly: Ctrl-C, Ctrl-\, a lost connection, kill.
constexpr int kInterruptSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
// The signals after which the whole screen is drawn again: back from Ctrl-Z (or any
// stop), and a new size of the terminal window.
constexpr int kRedrawSignals[] = {SIGCONT, SIGWINCH};

volatile std::sig_atomic_t g_interrupt = 0;
volatile std::sig_atomic_t g_redraw = 0;

extern "C" void recordInterrupt(int signal) { g_interrupt = signal; }

// How many InterruptsDeferred live now.
int g_deferred = 0;

bool interruptDeferred() { return g_interrupt != 0 && g_deferred > 0; }

// The mode the terminal was found in, kept outside the Terminal so that the exit
// handler can put it back however the program ends.
termios g_foundMode{};
termios g_rawMode{};
volatile std::sig_atomic_t g_raw = 0;

// Bracketed paste: the terminal marks the start and end of a paste, so that a pasted
// line end is not taken for Enter. Asked for with the keyboard mode, given back with it.
constexpr std::string_view kPasteMarksOn = "\x1b[?2004h", kPasteMarksOff = "\x1b[?2004l";

void sendControl(std::string_view sequence) {
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, sequence.data(), sequence.size());
}

void putModeBack() {
    if (!g_raw) return;
    sendControl(kPasteMarksOff);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_foundMode);
    g_raw = 0;
}

// Ctrl-Z: the terminal goes back to the mode the shell expects and the cursor below the
// frame, then the program stops. It goes on here when continued.
extern "C" void stopWithTerminalRestored(int) {
    const int savedErrno = errno;
    if (g_raw) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_foundMode);
        sendControl(kPasteMarksOff);
        sendControl("\x1b[24;1H");
    }
    struct sigaction stop {
    }, ours{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    // Continued; or never stopped, as a program whose process group has no shell to
    // return to is not: either way the program reads keys one by one again.
    sigaction(SIGTSTP, &ours, nullptr);
    if (g_raw) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_rawMode);
        sendControl(kPasteMarksOn);
    }
    g_redraw = 1;
    errno = savedErrno;
}

// Back from a stop, whatever stopped it, or resized: raw mode again (the shell may have
// changed it) and the whole screen drawn again at the next wait.
extern "C" void askRedraw(int signal) {
    if (signal == SIGCONT && g_raw) tcsetattr(STDIN_FILENO, TCSANOW, &g_rawMode);
    g_redraw = 1;
}

// No echo and no line editing, so each key arrives at once; no CR to LF mapping, so
// Enter is 13; no XON/XOFF, so Ctrl-S cannot freeze the screen. ISIG stays: Ctrl-C
// raises SIGINT. Input already typed is kept here (TCSANOW, not TCSAFLUSH); a program
// started by a hand-off drops it at its first wait (discardKeysTypedAhead).
void enterRawMode() {
    if (g_raw) return;
    termios raw = g_foundMode;
    raw.c_lflag &= ~(ECHO | ICANON | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | ISTRIP | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_rawMode = raw;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    sendControl(kPasteMarksOn);
    g_raw = 1;
}

timespec toTimespec(Clock::duration d) {
    const auto ns =
        std::max<std::chrono::nanoseconds::rep>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

enum class Waited { input, timeout, otherSignal };

// Waits for a byte on the keyboard (or, with watchKeyboard false, only for the time)
// and throws Interrupted once an interrupt signal has arrived, unless it is only the
// time and the interrupt is deferred. A redraw asked for ends the wait too. The signals
// are blocked from the check until ppoll lets them in atomically, so none slips in between.
Waited waitForInput(bool watchKeyboard, const timespec* timeout) {
    sigset_t watched, previous;
    sigemptyset(&watched);
    for (int s : kInterruptSignals) sigaddset(&watched, s);
    for (int s : kRedrawSignals) sigaddset(&watched, s);
    sigprocmask(SIG_BLOCK, &watched, &previous);
    int result = -1;
    if (g_interrupt == 0 && g_redraw == 0) {
        pollfd keyboard{STDIN_FILENO, POLLIN, 0};
        result = ppoll(&keyboard, watchKeyboard ? 1 : 0, timeout, &previous);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (g_interrupt != 0 && (watchKeyboard || !interruptDeferred())) throw Interrupted{g_interrupt};
    return result > 0 ? Waited::input : result == 0 ? Waited::timeout : Waited::otherSignal;
}

}  // namespace

void installInterruptHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait must return
    action.sa_handler = recordInterrupt;
    for (int s : kInterruptSignals) sigaction(s, &action, nullptr);
    action.sa_handler = askRedraw;
    for (int s : kRedrawSignals) sigaction(s, &action, nullptr);
    action.sa_handler = stopWithTerminalRestored;
    sigaction(SIGTSTP, &action, nullptr);
}

InterruptsDeferred::InterruptsDeferred() { ++g_deferred; }
InterruptsDeferred::~InterruptsDeferred() { --g_deferred; }

struct Terminal::State {
    explicit State(bool utf8) : utf8(utf8), keys(utf8) {}

    const bool utf8;
    const double pauseScale = pzl::pauseScale();
    KeyDecoder keys;
    std::string output;
    bool discardTypedAhead = false;
    bool assuming = false;  // what is put is on the screen already: recorded, not sent
    bool tooSmall = false;  // the window is below 80 x 24: nothing is sent but its message
    // The cursor, so that line input knows where its echo would end.
    int row = 1, column = 1;
    // What the screen shows, in code page 437, kept to draw it again after a stop or a
    // resize: the terminal's own content is lost to whatever ran meanwhile.
    std::vector<std::string> shown = std::vector<std::string>(kScreenRows, std::string(kScreenColumns, ' '));

    void flush();
    void put(std::string_view cp437Text);
    void redrawIfAsked();
    // The next key; nothing when the deadline passes first.
    std::optional<Key> nextKey(std::optional<Clock::time_point> deadline);
    void readOneByte();
};

void Terminal::State::flush() {
    // Below the size, what the programs draw (the clock) waits in `shown` for the window
    // to be large enough again.
    if (tooSmall) output.clear();
    size_t sent = 0;
    while (sent < output.size()) {
        const ssize_t n = write(STDOUT_FILENO, output.data() + sent, output.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // a hung-up terminal (EIO): nobody is there to see it
        }
    }
    output.clear();
}

void Terminal::State::put(std::string_view cp437Text) {
    if (!assuming) output += cp437::terminalBytes(cp437Text, utf8);
    if (row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns) {
        std::string& line = shown[static_cast<std::size_t>(row - 1)];
        const std::string_view fits = cp437Text.substr(0, static_cast<std::size_t>(kScreenColumns - column) + 1);
        line.replace(static_cast<std::size_t>(column - 1), fits.size(), fits);
    }
    column += static_cast<int>(cp437Text.size());
}

void Terminal::State::redrawIfAsked() {
    if (!g_redraw) return;
    g_redraw = 0;
    winsize size{};
    tooSmall = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 &&
               (size.ws_col < kScreenColumns || size.ws_row < kMinimumRows);
    if (tooSmall) {
        output.clear();
        const std::string message = "\x1b[H\x1b[2JThis window is " + std::to_string(size.ws_col) + "x" +
                                    std::to_string(size.ws_row) + ". Make it at least 80x24 to go on.";
        sendControl(message);
        return;
    }
    output += "\x1b[H\x1b[2J";
    for (int r = 1; r <= kScreenRows; ++r) {
        std::string_view line = shown[static_cast<std::size_t>(r - 1)];
        line = line.substr(0, line.find_last_not_of(' ') + 1);
        if (line.empty()) continue;
        output += "\x1b[" + std::to_string(r) + ";1H" + cp437::terminalBytes(line, utf8);
    }
    output += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    flush();
}

// One byte at a time: whatever is not read yet stays in the terminal's queue, so keys
// typed ahead survive a hand-off to the next program.
void Terminal::State::readOneByte() {
    char byte = 0;
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n == 1) {
        keys.feed(std::string_view(&byte, 1));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        throw Interrupted{SIGHUP};  // the terminal has gone
    }
}

std::optional<Key> Terminal::State::nextKey(std::optional<Clock::time_point> deadline) {
    // Dropped before the prompt is sent: a key typed once the operator sees it is kept.
    if (discardTypedAhead) {
        tcflush(STDIN_FILENO, TCIFLUSH);
        keys = KeyDecoder(utf8);
        discardTypedAhead = false;
    }
    flush();
    enterRawMode();  // again, after restoreMode for a hand-off that could not start
    for (;;) {
        redrawIfAsked();
        if (auto key = keys.next()) return key;
        const bool partial = !keys.empty();
        std::optional<Clock::duration> wait;
        // A paste's mark parted by a slow line is waited for longer than a key's sequence.
        if (partial) wait = keys.holdsPasteMark() ? kPasteMarkQuiet : kEscapeQuiet;
        if (deadline) wait = std::min(wait.value_or(Clock::duration::max()), *deadline - Clock::now());
        const timespec timeout = toTimespec(wait.value_or(Clock::duration::zero()));
        switch (waitForInput(true, wait ? &timeout : nullptr)) {
            case Waited::input: readOneByte(); break;
            case Waited::timeout:
                if (partial) return keys.next(true);
                return std::nullopt;
            case Waited::otherSignal: break;
        }
    }
}

Terminal::Terminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        throw OperatorError("This program needs a terminal: run it in a terminal window or an SSH session.");
    }
    // A size of 0 x 0 means the terminal does not know its size (a serial line): trust it.
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 &&
        (size.ws_col < kScreenColumns || size.ws_row < kMinimumRows)) {
        throw OperatorError("This terminal is " + std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row) +
                            "; the puzzle maintenance programs need at least 80 columns and 24 rows.");
    }
    if (!g_raw && tcgetattr(STDIN_FILENO, &g_foundMode) != 0) {
        throw OperatorError("The terminal's keyboard mode cannot be read.");
    }
    static const bool exitHandlerSet = std::atexit(putModeBack) == 0;
    (void)exitHandlerSet;
    state_ = std::make_unique<State>(terminalIsUtf8());
    enterRawMode();
}

Terminal::~Terminal() { restoreMode(); }

void Terminal::discardKeysTypedAhead() { state_->discardTypedAhead = true; }

void Terminal::restoreMode() {
    state_->flush();
    putModeBack();
}

void Terminal::writeAt(int row, int column, std::string_view text, bool lineEnd) {
    moveTo(row, column);
    state_->put(text);
    if (lineEnd) {
        if (!state_->assuming) state_->output += "\r\n";
        ++state_->row;
        state_->column = 1;
    }
    if (state_->output.size() >= kFlushSize) state_->flush();
}

void Terminal::assumeDrawn(const std::function<void()>& draw) {
    state_->assuming = true;
    draw();
    state_->assuming = false;
}

void Terminal::moveTo(int row, int column) {
    if (!state_->assuming) state_->output += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    state_->row = row;
    state_->column = column;
}

void Terminal::clearScreen() {
    if (!state_->assuming) state_->output += "\x1b[H\x1b[2J";
    for (std::string& line : state_->shown) line.assign(kScreenColumns, ' ');
    state_->row = state_->column = 1;
}

std::optional<Key> Terminal::waitKeyOrNextSecond() {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    const auto until = Clock::now() + std::chrono::nanoseconds(1'000'000'000 - wall.tv_nsec);
    // A paste is text for a line: nothing of it answers a menu or a question.
    for (;;) {
        auto key = state_->nextKey(until);
        if (!key || !key->pasted) return key;
    }
}

Key Terminal::readKey() {
    for (;;) {
        const Key key = *state_->nextKey(std::nullopt);
        if (!key.pasted) return key;
    }
}

std::string Terminal::readLine(std::string_view prompt, int lastColumn) {
    State& s = *state_;
    s.put(prompt);
    const int row = s.row, start = s.column;
    const int width = std::max(lastColumn - start + 1, 1);
    std::string line;
    std::size_t drawn = 0;  // cells of the field the echo covers now
    // The field drawn again from its start: the end of the line, blanks over what it
    // covered before, the cursor after the line's last character shown.
    auto redraw = [&] {
        const std::string_view shown = lineEcho(line, width);
        std::string cells(shown);
        if (cells.size() < drawn) cells.append(drawn - cells.size(), ' ');
        moveTo(row, start);
        s.put(cells);
        moveTo(row, start + static_cast<int>(shown.size()));
        drawn = shown.size();
    };
    for (;;) {
        const Key key = *s.nextKey(std::nullopt);
        // A pasted line end or control character is passed over: only Enter typed ends the line.
        if (key.pasted && (key.special || key.code < 32 || key.code == 127)) continue;
        if (key.isEnter()) return line;
        const bool erase = !key.special && (key.code == 127 || key.code == 8);
        if (erase && !line.empty()) {
            line.pop_back();
            redraw();
            continue;
        }
        if (erase || key.special || key.code < 32 || key.code == 127) {
            s.output += '\a';
            continue;
        }
        line.push_back(static_cast<char>(key.code));
        if (line.size() < static_cast<std::size_t>(width)) {
            s.put(line.substr(line.size() - 1));  // it fits: the character alone
            drawn = line.size();
        } else {
            redraw();
        }
    }
}

// Keys typed during a pause stay queued for the next read. A deferred interrupt cuts
// the pause short, so that the work in hand ends soon.
void Terminal::pause(int seconds) {
    state_->flush();
    enterRawMode();
    const auto length = std::chrono::duration<double>(seconds * state_->pauseScale);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(length);
    do {
        state_->redrawIfAsked();
        if (interruptDeferred()) return;
        const timespec timeout = toTimespec(end - Clock::now());
        waitForInput(false, &timeout);
    } while (Clock::now() < end);
}

DateTime Terminal::now() { return localNow(); }

}  // namespace pzl
