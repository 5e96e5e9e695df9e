/*
 * Starts the program under forkpty with a fixed environment and feeds all it writes both into
 * output_ and into a libvterm screen. Every wait loops on pump, which polls the master side for at
 * most the time left. waitForExit needs both an exit seen through waitpid with WNOHANG and the end
 * of output on the master. momentShown replays output_ into a fresh terminal, not the live one, so
 * screens that have passed can be found. The destructor kills and reaps a child whose exit was
 * never seen.
 */
#include "PtyScreen.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "Cp437.h"

namespace pzl::test {
namespace {

using Clock = std::chrono::steady_clock;

// The name keeps its '=', so "TERM=vt100" replaces "TERM=xterm" but leaves a variable such as
// TERMINFO. An entry without '=' gives an empty name (npos + 1 is 0), which removes every entry
// before it.
std::vector<std::string> environmentFor(const std::vector<std::string>& extra) {
    std::vector<std::string> env = {"PATH=/usr/local/bin:/usr/bin:/bin", "TERM=xterm", "LANG=C.UTF-8",
                                    "PZL_PAUSE_SCALE=0"};
    for (const std::string& entry : extra) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
        env.push_back(entry);
    }
    return env;
}

// The pointers point into the strings' own buffers, so `strings` must outlive them; the trailing
// null ends the list for execve.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// A signal gives 128 plus its number, as shells report it: SIGKILL (9) gives 137.
int statusOf(int waitStatus) { return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : WEXITSTATUS(waitStatus); }

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), one per code point: "é", two
// bytes, counts as one cell.
int cellsIn(std::string_view utf8) {
    return static_cast<int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

VTerm* newTerminal(int rows, int columns) {
    VTerm* vterm = vterm_new(rows, columns);
    vterm_set_utf8(vterm, 1);
    vterm_screen_reset(vterm_obtain_screen(vterm), 1);
    return vterm;
}

std::string cellText(VTermScreen* screen, int row, int column) {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &c);
    if (c.chars[0] == 0) return " ";
    if (c.chars[0] == static_cast<uint32_t>(-1)) return "";  // the right half of a wide character
    std::string text;
    // A cell may hold several code points; each is appended in order.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) cp437::appendUtf8(text, c.chars[i]);
    return text;
}

std::string textIn(VTermScreen* screen, int columns, int row, int column, int cells) {
    std::string text;
    // Reading stops at the last column, so text asked for past the right edge comes back shorter.
    for (int c = column; c < column + cells && c <= columns; ++c) text += cellText(screen, row, c);
    return text;
}

std::string allText(VTermScreen* screen, int rows, int columns) {
    std::string text;
    for (int r = 1; r <= rows; ++r) text += textIn(screen, columns, r, 1, columns) + (r < rows ? "\n" : "");
    return text;
}

}  // namespace

PtyScreen::PtyScreen(Options options) : rows_(options.rows), columns_(options.columns) {
    if (options.argv.empty()) throw std::invalid_argument("PtyScreen needs a program to run");
    // Everything the child needs is built before the fork: after it, only exec.
    std::vector<std::string> env = environmentFor(options.environment);
    std::vector<char*> argvPointers = pointers(options.argv);
    std::vector<char*> envPointers = pointers(env);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    // The child gets the terminal's far end as its controlling terminal and standard streams,
    // already at the asked size.
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        // execve searches no PATH, so argv[0] must be a path. If chdir or execve fails, the
        // message goes to the terminal and the child ends with 127.
        if (chdir(options.directory.c_str()) == 0) execve(argvPointers[0], argvPointers.data(), envPointers.data());
        const char message[] = "PtyScreen: cannot start the program\r\n";
        (void)!write(STDERR_FILENO, message, sizeof message - 1);
        // _exit skips the exit handlers and stream flushes of state copied from the test process.
        _exit(127);
    }

    vterm_ = newTerminal(rows_, columns_);
    screen_ = vterm_obtain_screen(vterm_);
    // One table for all instances; `this`, passed as user data, tells onBell which screen rang.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.bell = &PtyScreen::onBell;
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
}

PtyScreen::~PtyScreen() {
    // The child is reaped after the kill so it does not linger as a zombie.
    if (!exitStatus_) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    vterm_free(vterm_);
}

int PtyScreen::onBell(void* self) {
    ++static_cast<PtyScreen*>(self)->bells_;
    return 1;
}

void PtyScreen::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // Any other failure, or nothing written, ends sending; the rest of the bytes is dropped.
        if (n <= 0) return;  // the program has gone
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void PtyScreen::pump(Timeout wait) {
    if (outputEnded_) {
        // Once output has ended, pump only sleeps briefly, so a wait for the exit does not spin.
        std::this_thread::sleep_for(std::min(wait, Timeout(10)));
        return;
    }
    pollfd master{master_, POLLIN, 0};
    // A timeout or a poll error returns at once; the caller checks its condition again.
    if (poll(&master, 1, static_cast<int>(wait.count())) <= 0) return;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
        output_.append(buffer, static_cast<size_t>(n));
        // output_ keeps the bytes for momentShown; the live terminal updates the screen.
        vterm_input_write(vterm_, buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
        outputEnded_ = true;  // every holder of the terminal has closed it (EIO)
    }
}

bool PtyScreen::waitUntil(const std::function<bool()>& condition, Timeout timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        const auto left = std::chrono::duration_cast<Timeout>(deadline - Clock::now());
        if (left <= Timeout::zero()) return false;
        // At most 50 ms a pump, so the condition is checked often; the deadline bounds the whole
        // wait.
        pump(std::min(left, Timeout(50)));
    }
}

bool PtyScreen::waitForText(int row, int column, std::string_view text, Timeout timeout) {
    const int cells = cellsIn(text);
    // The width is counted in cells, so a two-byte character is compared with one cell.
    return waitUntil([&] { return textAt(row, column, cells) == text; }, timeout);
}

std::optional<int> PtyScreen::waitForExit(Timeout timeout) {
    // The output is read to its end as well, so the screen shows all the program wrote.
    waitUntil(
        [this] {
            int status = 0;
            // The status is taken once; a set exitStatus_ also keeps kill and the destructor from
            // signalling. At timeout a seen exit is returned even if the output has not ended.
            if (!exitStatus_ && waitpid(pid_, &status, WNOHANG) == pid_) exitStatus_ = statusOf(status);
            return exitStatus_ && outputEnded_;
        },
        timeout);
    return exitStatus_;
}

void PtyScreen::kill(int signal) {
    if (!exitStatus_) ::kill(pid_, signal);
}

// These bytes bypass output_, so momentShown's replay never sees them.
void PtyScreen::scribble(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

void PtyScreen::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vterm_, rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // Setting the size on the master makes the kernel send SIGWINCH to the program; the emulator
    // is resized first so reads use the new size.
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtyScreen::hangUp() {
    // master_ set to -1 keeps the destructor from closing it again; outputEnded_ stops pump from
    // reading it.
    if (master_ >= 0) close(master_);
    master_ = -1;
    outputEnded_ = true;
}

std::string PtyScreen::cell(int row, int column) const { return cellText(screen_, row, column); }

std::string PtyScreen::textAt(int row, int column, int cells) const {
    return textIn(screen_, columns_, row, column, cells);
}

std::string PtyScreen::row(int r) const { return textAt(r, 1, columns_); }

std::string PtyScreen::screenText() const { return allText(screen_, rows_, columns_); }

std::optional<PtyScreen::Moment> PtyScreen::momentShown(int row, int column, std::string_view text,
                                                        std::size_t from) const {
    // The replay uses the current size, which after resize may differ from the size the output was
    // written for.
    const std::unique_ptr<VTerm, void (*)(VTerm*)> replay(newTerminal(rows_, columns_), vterm_free);
    VTermScreen* screen = vterm_obtain_screen(replay.get());
    const int cells = cellsIn(text);
    // Each piece runs up to the next escape sequence: a text written at a position is
    // whole at the end of its piece, before the next cursor move.
    std::size_t start = 0;
    while (start < output_.size()) {
        // Searching from start + 1 keeps a leading escape in its own piece: output
        // "\x1b[5;10HHello\x1b[H" is checked once after "\x1b[5;10HHello", with Hello whole.
        std::size_t end = output_.find('\x1b', start + 1);
        if (end == std::string::npos) end = output_.size();
        vterm_input_write(replay.get(), output_.data() + start, end - start);
        start = end;
        // `from` is compared with the end of each piece, so a moment is found only once that many
        // bytes had arrived.
        if (end >= from && textIn(screen, columns_, row, column, cells) == text)
            return Moment{allText(screen, rows_, columns_), end};
    }
    return std::nullopt;
}

std::pair<int, int> PtyScreen::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    // libvterm counts from 0; the result counts from 1.
    return {position.row + 1, position.col + 1};
}

termios PtyScreen::mode() const {
    termios t{};
    // The terminal's settings are shared by both ends, so the master shows the mode the program
    // set; a failed call leaves all fields zero.
    tcgetattr(master_, &t);
    return t;
}

}  // namespace pzl::test
