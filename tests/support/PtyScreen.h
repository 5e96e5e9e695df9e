// A program running under a pseudo-terminal, its screen kept by a terminal emulator
// (libvterm), for end-to-end tests: type keys, wait for text, read rows and cells.
// Every wait is bounded; a program still running when the PtyScreen goes is killed.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace pzl::test {

class PtyScreen {
public:
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout kDefaultTimeout{5000};

    struct Options {
        std::vector<std::string> argv{};  // argv[0] is the program's path
        std::string directory = ".";      // the working directory
        // NAME=value entries added to, or replacing, the default environment:
        // PATH, TERM=xterm, LANG=C.UTF-8 and PZL_PAUSE_SCALE=0.
        std::vector<std::string> environment{};
        int rows = 25;
        int columns = 80;
    };

    explicit PtyScreen(Options options);
    ~PtyScreen();
    PtyScreen(const PtyScreen&) = delete;
    PtyScreen& operator=(const PtyScreen&) = delete;

    // Types the bytes (UTF-8 for anything beyond ASCII).
    void send(std::string_view bytes);

    // Keeps reading the program's output until the condition holds; false at timeout.
    bool waitUntil(const std::function<bool()>& condition, Timeout timeout = kDefaultTimeout);
    // Until the screen shows the UTF-8 text from row, column (from 1).
    bool waitForText(int row, int column, std::string_view text, Timeout timeout = kDefaultTimeout);
    // The exit status (128 + the signal when a signal ended it), or nothing at timeout.
    std::optional<int> waitForExit(Timeout timeout = kDefaultTimeout);
    void kill(int signal = SIGKILL);
    // Shows the bytes as if another program had written them to the terminal (a shell
    // while the program was stopped): they reach the screen, not the program.
    void scribble(std::string_view bytes);
    // Gives the terminal a new size, as a resized window does: the program gets SIGWINCH.
    void resize(int rows, int columns);
    // Closes the terminal's far end, as a dropped connection does: the program gets SIGHUP,
    // and its reads and writes on the terminal fail. Nothing more is read from it after.
    void hangUp();

    // The screen as it stands, in UTF-8; rows and columns from 1, an empty cell is a blank.
    std::string cell(int row, int column) const;
    std::string textAt(int row, int column, int cells) const;
    std::string row(int row) const;
    std::string screenText() const;  // the rows joined by '\n'
    std::pair<int, int> cursor() const;

    // How many times the program rang the bell.
    int bells() const { return bells_; }
    // Every byte the program has written to the terminal.
    const std::string& output() const { return output_; }
    // A moment of the screen that has passed: the screen as screenText showed it, and how
    // many bytes of output() had arrived by then.
    struct Moment {
        std::string screen;
        std::size_t at;
    };
    // The first moment, once `from` bytes of output() had arrived, at which the UTF-8 text
    // stood at row, column; nothing if it never did. The output is played again write by
    // write, so a message shown only for a pause is found too.
    std::optional<Moment> momentShown(int row, int column, std::string_view text, std::size_t from = 0) const;
    // The terminal's mode as the program has set it.
    termios mode() const;

private:
    // Takes in what the program writes, waiting for it at most this long.
    void pump(Timeout wait);
    static int onBell(void* self);

    int rows_, columns_;
    pid_t pid_ = -1;
    int master_ = -1;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    std::optional<int> exitStatus_;
    bool outputEnded_ = false;
    int bells_ = 0;
    std::string output_;
};

}  // namespace pzl::test
