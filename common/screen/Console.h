// The one way a program reaches the screen, the keyboard, pauses and the clock.
// Text is code page 437 bytes; the real terminal converts at its edge.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DateTime.h"

namespace pzl {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One key press. Function and cursor keys arrive as escape sequences and are
// reported as one special key, which never matches a menu key.
struct Key {
    int code = 0;          // code page 437 character code: 13 is Enter, 27 is Escape
    bool special = false;  // a function or cursor key
    bool pasted = false;   // part of a paste (bracketed paste): text for a line, never a choice

    static constexpr int kEnter = 13;
    static constexpr int kEscape = 27;
    bool isEnter() const { return !special && code == kEnter; }
};

class Console {
public:
    virtual ~Console() = default;

    // Places the cursor at row, column (from 1) and writes the text there; with a
    // line end the cursor then goes to column 1 of the next row.
    virtual void writeAt(int row, int column, std::string_view text, bool lineEnd = false) = 0;
    // Places the cursor without writing (line input starts at the cursor).
    virtual void moveTo(int row, int column) = 0;
    virtual void clearScreen() = 0;

    // The menu wait: returns a key as soon as one arrives, or nothing when the
    // next second of the clock begins, so that the caller can rewrite the clock.
    virtual std::optional<Key> waitKeyOrNextSecond() = 0;
    // Waits for one key, without echo.
    virtual Key readKey() = 0;
    // Writes the prompt at the cursor, echoes what is typed, returns the line on Enter.
    // The line has no length limit; its echo stays between the cursor and `lastColumn`,
    // showing the end of a line too long for that field (see lineEcho).
    virtual std::string readLine(std::string_view prompt, int lastColumn) = 0;
    // Up to column 79: the screen never scrolls.
    std::string readLine(std::string_view prompt) { return readLine(prompt, kScreenColumns - 1); }

    virtual void pause(int seconds) = 0;
    virtual DateTime now() = 0;
};

// What a line's echo shows in a field of `width` cells: the whole line while it leaves
// the cell after it free for the cursor, else its last width - 1 characters.
std::string_view lineEcho(std::string_view line, int width);

}  // namespace pzl
