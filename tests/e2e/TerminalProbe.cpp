// A small program for the end-to-end tests of the real terminal: it draws a few code
// page 437 characters and then, by its argument, reads a line ("line", the default),
// shows each key it gets ("keys") or runs the menu's clock wait ("clock").
#include <cstdio>
#include <string>

#include "Error.h"
#include "Terminal.h"

namespace {

std::string show(const pzl::Key& key) { return (key.special ? "S" : "") + std::to_string(key.code); }

// The line comes back at row 23 as its length and text, at row 24 as character codes.
void echoLine(pzl::Terminal& terminal) {
    terminal.pause(30);  // instant under PZL_PAUSE_SCALE=0
    terminal.writeAt(22, 1, "Type a line:");
    terminal.moveTo(22, 25);
    const std::string line = terminal.readLine("> ");
    terminal.writeAt(23, 1, std::to_string(line.size()) + ":" + line);
    std::string codes;
    for (size_t i = 0; i < line.size() && i < 10; ++i)
        codes += std::to_string(static_cast<unsigned char>(line[i])) + " ";
    terminal.writeAt(24, 1, codes);
}

// Each key on its own row from row 6, until q.
void showKeys(pzl::Terminal& terminal) {
    terminal.writeAt(5, 1, "keys:");
    for (int row = 6; row <= 22; ++row) {
        const pzl::Key key = terminal.readKey();
        terminal.writeAt(row, 1, show(key));
        if (key.code == 'q') return;
    }
}

// Row 6 counts the times the wait ended at the turn of a second; row 7 shows the
// last key. Ends on q.
void showClock(pzl::Terminal& terminal) {
    int turns = 0;
    terminal.writeAt(6, 1, "turns 0");
    for (;;) {
        const auto key = terminal.waitKeyOrNextSecond();
        if (!key) {
            terminal.writeAt(6, 1, "turns " + std::to_string(++turns));
            continue;
        }
        terminal.writeAt(7, 1, "key " + show(*key));
        if (key->code == 'q') return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "line";
    pzl::installInterruptHandlers();
    try {
        pzl::Terminal terminal;
        terminal.writeAt(1, 1, "\xC9\xCD\xBB", true);
        terminal.writeAt(2, 1, "\xBA\x01\xBA", true);
        terminal.writeAt(3, 1, "\xC8\xCD\xBC", true);
        terminal.writeAt(4, 1, "\x1b[2J data");
        if (mode == "keys") {
            showKeys(terminal);
        } else if (mode == "clock") {
            showClock(terminal);
        } else {
            echoLine(terminal);
        }
        return 0;
    } catch (const pzl::OperatorError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const pzl::Interrupted& interrupted) {
        // The Terminal is gone: the keyboard is back in line mode, with echo. The
        // answer is shown on row 25 without a line end, so the screen does not scroll.
        std::printf("\ninterrupted %d\n", interrupted.signal);
        std::fflush(stdout);
        std::string answer(80, '\0');
        if (std::fgets(answer.data(), 80, stdin)) {
            answer.resize(answer.find_first_of("\n\0"));
            std::printf("cooked: %s", answer.c_str());
        }
        return 128 + interrupted.signal;
    }
}
