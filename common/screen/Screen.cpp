/*
 * Builds the shared 80 x 25 screen through a Console. Frame rows are built as code page 437 text,
 * the header and ticking clock go into the top boxes, and the helpers blank and fill the body.
 * waitMenuKey and continuePrompt both bring the clock up to date around their waits.
 */
#include "Screen.h"

#include <cstdio>

namespace pzl {
namespace {

// Code page 437 double-line box characters.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA', kTeeDown = '\xCB', kTeeUp = '\xCA';
constexpr char kTeeRight = '\xCC', kTeeLeft = '\xB9';

std::string rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// Row 4, column 65 lies inside the frame's right-hand header box, whose inside spans columns 63 to
// 74.
constexpr int kClockRow = 4, kClockColumn = 65;
constexpr int kMessageRow = 23, kMessageColumn = 25;

}  // namespace

// Counting the 5-blank margin, the top and body boxes span columns 6 to 75, with dividers at 16
// and 62 in rows 1 to 5. The body's inside is columns 7 to 74. Rows 17 to 19 box columns 9 to 72,
// hanging from the tees in row 16. Any other row gives only the margin.
std::string frameRow(int row) {
    const std::string margin(5, ' ');
    std::string body;
    if (row == 1) {
        body = kTopLeft + rep(kHorizontal, 9) + kTeeDown + rep(kHorizontal, 45) + kTeeDown + rep(kHorizontal, 12) +
               kTopRight;
    } else if (row >= 2 && row <= 4) {
        body = kVertical + rep(' ', 9) + kVertical + rep(' ', 45) + kVertical + rep(' ', 12) + kVertical;
    } else if (row == 5) {
        body =
            kTeeRight + rep(kHorizontal, 9) + kTeeUp + rep(kHorizontal, 45) + kTeeUp + rep(kHorizontal, 12) + kTeeLeft;
    } else if (row >= 6 && row <= 15) {
        body = kVertical + rep(' ', 68) + kVertical;
    } else if (row == 16) {
        body = kBottomLeft + rep(kHorizontal, 2) + kTeeDown + rep(kHorizontal, 62) + kTeeDown + rep(kHorizontal, 2) +
               kBottomRight;
    } else if (row >= 17 && row <= 19) {
        body = "   " + std::string(1, kVertical) + rep(' ', 62) + kVertical;
    } else if (row == 20) {
        body = "   " + std::string(1, kBottomLeft) + rep(kHorizontal, 62) + kBottomRight;
    }
    return margin + body;
}

void drawFrame(Console& console) {
    console.clearScreen();
    for (int row = 1; row <= 20; ++row) console.writeAt(row, 1, frameRow(row), true);
}

void refreshClock(Console& console) { console.writeAt(kClockRow, kClockColumn, formatTime(console.now())); }

void showHeader(Console& console, const HeaderInfo& header) {
    console.writeAt(2, 64, formatDate(console.now()));
    console.writeAt(3, 9, "v " + std::string(header.version));
    refreshClock(console);
    console.writeAt(3, header.titleColumn, header.title);
}

void clearWorkArea(Console& console, const WorkArea& area) {
    const std::string blanks(static_cast<std::size_t>(area.width), ' ');
    for (int row = area.firstRow; row <= area.lastRow; ++row) console.writeAt(row, area.column, blanks);
    console.writeAt(area.promptRow, area.promptColumn, std::string(static_cast<std::size_t>(area.promptWidth), ' '));
}

void clearRow(Console& console, int row) { console.writeAt(row, 1, std::string(79, ' ')); }

int waitMenuKey(Console& console, std::string_view keys) {
    for (;;) {
        refreshClock(console);
        auto key = console.waitKeyOrNextSecond();
        // No key means a new second began, so the loop rewrites the clock and waits again.
        if (!key) continue;
        // Special keys never choose. Letters a to z match their capitals, so with keys "ABX" a
        // typed b returns 2.
        if (key->special) return 0;
        char c = static_cast<char>(key->code);
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        auto position = keys.find(c);
        return position == std::string_view::npos ? 0 : static_cast<int>(position) + 1;
    }
}

void continuePrompt(Console& console) {
    console.writeAt(kMessageRow, kMessageColumn, "Press [ENTER] to Continue....");
    console.readKey();
    console.writeAt(kMessageRow, kMessageColumn, std::string(35, ' '));
    // The clock stood still during readKey, so it is rewritten once the key arrives.
    refreshClock(console);
}

void showProblem(Console& console, const WorkArea& area, std::string_view message) {
    clearWorkArea(console, area);
    // Wrapped at blanks to the body's width, from row 8 down to the last body row.
    const std::size_t width = static_cast<std::size_t>(area.width) - 2;
    int row = 8;
    while (!message.empty() && row <= area.lastRow) {
        std::string_view piece = message.substr(0, width);
        // Only a message longer than a row is cut at its last blank within the row. With no blank,
        // it is cut mid-word at the width. Text past lastRow is dropped: the standard area shows
        // rows 8 to 14.
        if (message.size() > width) {
            auto cut = piece.rfind(' ');
            if (cut != std::string_view::npos && cut > 0) piece = piece.substr(0, cut);
        }
        console.writeAt(row++, area.column + 1, piece);
        message.remove_prefix(piece.size());
        while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
    }
    continuePrompt(console);
}

}  // namespace pzl
