/*
 * Implements the test console: the builder methods queue keys, lines and ticks in one deque, and
 * each wait the program makes (waitKeyOrNextSecond, readKey, readLine) first records the screen,
 * then takes the front step, throwing when the script is empty or the step is of the wrong kind.
 * Output goes through writeAt and moveTo into 25 strings of 80 bytes, with a cursor that put and
 * newLine move. The clock moves only on a tick step or a pause, and each pause is recorded with
 * the screen as it stood.
 */
#include "FakeConsole.h"

namespace pzl {

FakeConsole::FakeConsole() : grid_(kScreenRows, std::string(kScreenColumns, ' ')) {
    // A fixed starting clock, so every run shows the same time.
    clock = DateTime{2026, 12, 12, 9, 30, 0};
}

FakeConsole& FakeConsole::key(int code) {
    script_.emplace_back(Key{code, false});
    return *this;
}

FakeConsole& FakeConsole::keys(std::string_view codes) {
    // The cast keeps bytes above 127 as codes 128 to 255 instead of negative ints.
    for (char c : codes) key(static_cast<unsigned char>(c));
    return *this;
}

FakeConsole& FakeConsole::specialKey() {
    script_.emplace_back(Key{0, true});
    return *this;
}

FakeConsole& FakeConsole::line(std::string text) {
    script_.emplace_back(std::move(text));
    return *this;
}

FakeConsole& FakeConsole::tick(int seconds) {
    script_.emplace_back(Tick{seconds});
    return *this;
}

// Rows count from 1; at() throws std::out_of_range for a row outside 1 to 25.
std::string FakeConsole::row(int r) const { return grid_.at(static_cast<std::size_t>(r - 1)); }

std::string FakeConsole::screen() const {
    std::string out;
    for (const auto& r : grid_) out += r + "\n";
    return out;
}

// Writes like a terminal: past column 80 the text goes on at the start of the next
// row, and a new line below row 25 scrolls the screen, which a program must never cause.
void FakeConsole::put(std::string_view text) {
    for (char c : text) {
        // The wrap is checked before each byte, not after, so text ending at column 80 leaves
        // column_ at 81 on the same row. Three bytes from column 79 land at 79, 80, then column 1
        // of the next row.
        if (column_ > kScreenColumns) newLine();
        grid_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = c;
        ++column_;
    }
}

void FakeConsole::newLine() {
    column_ = 1;
    if (row_ == kScreenRows) {
        scrolled_ = true;
        // Scrolling drops the top row and adds a blank one at the bottom; scrolled_ stays true
        // from then on.
        grid_.erase(grid_.begin());
        grid_.emplace_back(kScreenColumns, ' ');
    } else {
        ++row_;
    }
}

void FakeConsole::writeAt(int row, int column, std::string_view text, bool lineEnd) {
    moveTo(row, column);
    put(text);
    if (lineEnd) newLine();
}

void FakeConsole::moveTo(int row, int column) {
    // writeAt starts with this check, so every write begins on the screen.
    if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns)
        throw std::out_of_range("cursor outside the screen: " + std::to_string(row) + "," + std::to_string(column));
    row_ = row;
    column_ = column;
}

void FakeConsole::clearScreen() {
    for (auto& r : grid_) r.assign(kScreenColumns, ' ');
    row_ = column_ = 1;
}

void FakeConsole::advanceClock(int seconds) {
    // The clock counts seconds from midnight and wraps past a day without touching the date:
    // 23:59:30 plus 45 gives 86415 seconds, hour 24 % 24 = 0, minute 1440 % 60 = 0, second 15.
    int total = clock.hour * 3600 + clock.minute * 60 + clock.second + seconds;
    clock.hour = total / 3600 % 24;
    clock.minute = total / 60 % 60;
    clock.second = total % 60;
}

FakeConsole::Step FakeConsole::take(const char* waitingFor) {
    // The screen is recorded before the emptiness check, so snapshots() holds the screen of the
    // wait that throws too.
    snapshots_.push_back(screen());
    if (script_.empty()) throw ScriptExhausted(std::string("the program waits for ") + waitingFor);
    Step step = std::move(script_.front());
    script_.pop_front();
    return step;
}

std::optional<Key> FakeConsole::waitKeyOrNextSecond() {
    Step step = take("a menu key");
    // A tick answers the menu wait with no key, after the clock has moved.
    if (auto* tick = std::get_if<Tick>(&step)) {
        advanceClock(tick->seconds);
        return std::nullopt;
    }
    if (auto* key = std::get_if<Key>(&step)) return *key;
    // Unlike an empty script, a step of the wrong kind is a logic_error.
    throw std::logic_error("the script holds a line where the program waits for a menu key");
}

Key FakeConsole::readKey() {
    Step step = take("a key");
    // A tick is refused here as well as a line.
    if (auto* key = std::get_if<Key>(&step)) return *key;
    throw std::logic_error("the script holds no key where the program waits for one");
}

std::string FakeConsole::readLine(std::string_view prompt, int lastColumn) {
    put(prompt);
    Step step = take("a line");
    auto* text = std::get_if<std::string>(&step);
    if (!text) throw std::logic_error("the script holds no line where the program waits for one");
    // The echo width runs from the cursor after the prompt to lastColumn inclusive: a prompt
    // ending at column 30 leaves column_ at 31, and lastColumn 40 gives 10.
    put(lineEcho(*text, lastColumn - column_ + 1));  // the echo as it stands at Enter
    return *text;
}

void FakeConsole::pause(int seconds) {
    // Nothing sleeps; the pause is only recorded and the clock moved.
    pauses_.push_back(seconds);
    pauseScreens_.push_back(screen());
    advanceClock(seconds);
}

}  // namespace pzl
