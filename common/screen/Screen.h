// The framed 80 x 25 screen shared by the programs: frame, header, clock, work-area
// clearing, the menu key wait and the Continue prompt.
#pragma once

#include <string>
#include <string_view>

#include "Console.h"

namespace pzl {

struct HeaderInfo {
    std::string_view version;
    std::string_view title;
    int titleColumn;
};

// The extent a program blanks when it clears its work area: `width` blanks from
// `column` on each body row, then `promptWidth` blanks from `promptColumn` on `promptRow`.
struct WorkArea {
    int firstRow, lastRow, column, width;
    int promptRow, promptColumn, promptWidth;
};
inline constexpr WorkArea kStandardWorkArea{7, 14, 7, 66, 18, 11, 60};
inline constexpr WorkArea kDupCheckWorkArea{7, 14, 8, 66, 18, 11, 60};
inline constexpr WorkArea kEntryWorkArea{6, 15, 7, 68, 18, 1, 79};

// Row 1 to 20 of the frame as written from column 1, in code page 437 (75 characters
// or fewer: the rest of the row stays blank).
std::string frameRow(int row);
// Clears the screen and writes the 20 frame rows, each with a line end.
void drawFrame(Console& console);
void showHeader(Console& console, const HeaderInfo& header);
void refreshClock(Console& console);
void clearWorkArea(Console& console, const WorkArea& area = kStandardWorkArea);
// Overwrites one row with 79 blanks from column 1.
void clearRow(Console& console, int row);

// Rewrites the clock while waiting; returns the 1-based position of the key in the key
// string (upper-cased), or 0 for any other key.
int waitMenuKey(Console& console, std::string_view keys);
// "Press [ENTER] to Continue...." at row 23, column 25; any key; 35 blanks; the clock.
void continuePrompt(Console& console);

// A problem the operator must read: the work area is cleared, the message is shown in
// the body, wrapped to its width, and the Continue prompt waits for a key.
void showProblem(Console& console, const WorkArea& area, std::string_view message);

}  // namespace pzl
