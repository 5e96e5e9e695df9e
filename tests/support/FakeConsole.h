// A console for tests: an 80 x 25 grid of bytes, a script of keys and lines, a clock
// that moves only when told, and pauses recorded instead of slept.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Console.h"

namespace pzl {

class FakeConsole : public Console {
public:
    FakeConsole();

    // The script, consumed in order.
    FakeConsole& key(int code);
    FakeConsole& keys(std::string_view codes);  // one key per character
    FakeConsole& specialKey();                  // a function or cursor key
    FakeConsole& line(std::string text);        // one answer to readLine
    FakeConsole& tick(int seconds = 1);         // the menu wait sees the clock move on

    // The screen: row r (1 to 25) as 80 bytes, and all rows joined by '\n'.
    std::string row(int r) const;
    std::string screen() const;
    // The screen as it stood at each wait for a key or a line, in order.
    const std::vector<std::string>& snapshots() const { return snapshots_; }
    // Every pause, in seconds, in order, and the screen as it stood during each.
    const std::vector<int>& pauses() const { return pauses_; }
    const std::vector<std::string>& pauseScreens() const { return pauseScreens_; }
    bool scrolled() const { return scrolled_; }
    bool scriptDone() const { return script_.empty(); }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }

    DateTime clock;

    void writeAt(int row, int column, std::string_view text, bool lineEnd = false) override;
    void moveTo(int row, int column) override;
    void clearScreen() override;
    std::optional<Key> waitKeyOrNextSecond() override;
    Key readKey() override;
    using Console::readLine;
    std::string readLine(std::string_view prompt, int lastColumn) override;
    void pause(int seconds) override;
    DateTime now() override { return clock; }

    // Thrown when a program waits for input the script does not hold.
    struct ScriptExhausted : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

private:
    struct Tick {
        int seconds;
    };
    using Step = std::variant<Key, std::string, Tick>;

    void put(std::string_view text);
    void newLine();
    void advanceClock(int seconds);
    Step take(const char* waitingFor);

    std::vector<std::string> grid_;
    int row_ = 1, column_ = 1;
    bool scrolled_ = false;
    std::deque<Step> script_;
    std::vector<std::string> snapshots_;
    std::vector<int> pauses_;
    std::vector<std::string> pauseScreens_;
};

}  // namespace pzl
