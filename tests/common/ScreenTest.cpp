/*
 * Tests the screen helpers on an 80-column FakeConsole. expectedFrame builds the reference frame,
 * drawFrame must reproduce it, and showHeader, clearWorkArea, waitMenuKey and continuePrompt must
 * write only their own cells on top of it. FakeConsole supplies queued keys, clock ticks and
 * snapshots taken at each wait.
 */
#include <gtest/gtest.h>

#include "BoxText.h"
#include "FakeConsole.h"
#include "Screen.h"

namespace pzl {
namespace {

using test::box;
using test::rep;
using test::screenRow;

// The frame as the operator sees it, row by row.
std::vector<std::string> expectedFrame() {
    // After a five-blank margin, rows 1 to 5 form a header box with panes 9, 45 and 12 cells wide,
    // and rows 6 to 15 a 68-cell body. Rows 16 to 20 form an inner box 62 cells wide, three
    // columns in from the outer edges: 20 rows in all.
    std::vector<std::string> rows;
    const std::string m = "     ";
    rows.push_back(m + box("╔" + rep("═", 9) + "╦" + rep("═", 45) + "╦" + rep("═", 12) + "╗"));
    for (int i = 0; i < 3; ++i)
        rows.push_back(m + box("║" + rep(" ", 9) + "║" + rep(" ", 45) + "║" + rep(" ", 12) + "║"));
    rows.push_back(m + box("╠" + rep("═", 9) + "╩" + rep("═", 45) + "╩" + rep("═", 12) + "╣"));
    for (int i = 0; i < 10; ++i) rows.push_back(m + box("║" + rep(" ", 68) + "║"));
    // This one row closes the outer box and opens the inner one.
    rows.push_back(m + box("╚══╦" + rep("═", 62) + "╦══╝"));
    for (int i = 0; i < 3; ++i) rows.push_back(m + box("   ║" + rep(" ", 62) + "║"));
    rows.push_back(m + box("   ╚" + rep("═", 62) + "╝"));
    for (auto& r : rows) r = screenRow(r);
    return rows;
}

// Text written on row 22 beforehand must be gone, so rows 21 to 25 are all blank and nothing
// scrolled.
TEST(Frame, TwentyRowsCellByCellAndTheRestBlank) {
    FakeConsole console;
    console.writeAt(22, 3, "left over from before");
    drawFrame(console);
    auto frame = expectedFrame();
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(console.row(r), frame[r - 1]) << "row " << r;
    for (int r = 21; r <= 25; ++r) EXPECT_EQ(console.row(r), std::string(80, ' ')) << "row " << r;
    EXPECT_FALSE(console.scrolled());
}

// Every program's header written onto the bare frame: the texts in their panes and every
// frame character still standing.
TEST(Header, EveryProgramsHeaderLeavesTheFrameStanding) {
    // Each entry holds a version, a title and the 1-based column where the title starts.
    const HeaderInfo headers[] = {
        {"1.0", "TIRZO  of  MORVANE    PUZZLE  MAINTENANCE", 19},
        {"1.1", "CREATE NEW PUZZLES/RESET FILES", 24},
        {"1.2", "ADD PUZZLES TO DATABASES", 26},
        {"1.1", "IMPORT PUZZLE FILES", 27},
        {"1.0", "CHECK DATABASES FOR DUPLICATES", 24},
        {"1.0", "RECYCLE USED PUZZLES BACK INTO DATABASES", 20},
        {"1.2", "CREATE NEW PUZZLES/RESET FILES", 24},
    };
    for (const auto& header : headers) {
        FakeConsole console;
        console.clock = DateTime{2026, 3, 7, 8, 5, 9};
        drawFrame(console);
        showHeader(console, header);
        auto frame = expectedFrame();
        // The offsets are 0-based: the date takes indices 63 to 72 of row 2, and "v " plus the
        // version starts at index 8 of row 3. The title starts at titleColumn - 1, so column 19
        // becomes index 18, and the time starts at index 64 of row 4.
        std::string row2 = frame[1], row3 = frame[2], row4 = frame[3];
        row2.replace(63, 10, "03-07-2026");
        row3.replace(8, 5, "v " + std::string(header.version));
        row3.replace(static_cast<std::size_t>(header.titleColumn - 1), header.title.size(), header.title);
        row4.replace(64, 8, "08:05:09");
        EXPECT_EQ(console.row(2), row2) << header.title;
        EXPECT_EQ(console.row(3), row3) << header.title;
        EXPECT_EQ(console.row(4), row4) << header.title;
        // Rows outside the header must still match the bare frame.
        for (int r : {1, 5, 6, 16, 20}) EXPECT_EQ(console.row(r), frame[r - 1]);
    }
}

TEST(WorkArea, EachExtentBlanksItsCellsAndNoFrameCharacter) {
    for (const WorkArea& area : {kStandardWorkArea, kDupCheckWorkArea}) {
        FakeConsole console;
        drawFrame(console);
        // The x's start at column 10, which is index 9 below, and run for 62 cells. On the inner
        // box's rows they fill exactly the cells between its borders.
        for (int r = 6; r <= 19; ++r) console.writeAt(r, 10, rep("x", 62));
        clearWorkArea(console, area);
        auto frame = expectedFrame();
        // In rows 7 to 14 only the area's own cells are blank; the rest of the x's remain.
        for (int r = 7; r <= 14; ++r) {
            std::string expected = frame[r - 1];
            expected.replace(9, 62, rep("x", 62));
            expected.replace(static_cast<std::size_t>(area.column - 1), static_cast<std::size_t>(area.width),
                             std::string(static_cast<std::size_t>(area.width), ' '));
            EXPECT_EQ(console.row(r), expected) << "row " << r;
        }
        // Row 18 keeps the outermost cell on each side of the prompt box; row 6 is not touched.
        EXPECT_EQ(console.row(18), screenRow(box("        ║x") + rep(" ", 60) + box("x║")));
        EXPECT_EQ(console.row(6), screenRow(box("     ║   ") + rep("x", 62) + box("   ║")));
    }
}

// Two clock ticks pass before the key, and the time on row 4 shows the last one. The lower-case x
// matches 'X', the seventh key listed, so the result is 7.
TEST(MenuKeyWait, ClockRewrittenUntilAKeyAndKeysLookedUpInUpperCase) {
    FakeConsole console;
    console.tick().tick().keys("x");
    EXPECT_EQ(waitMenuKey(console, "123456X"), 7);
    EXPECT_EQ(console.row(4).substr(64, 8), "09:30:02");

    struct Case {
        FakeConsole& (*press)(FakeConsole&);
        int expected;
    };
    // A digit not in the list, Enter, Escape and a special key all give 0.
    const Case cases[] = {
        {[](FakeConsole& c) -> FakeConsole& { return c.keys("1"); }, 1},
        {[](FakeConsole& c) -> FakeConsole& { return c.keys("7"); }, 0},
        {[](FakeConsole& c) -> FakeConsole& { return c.key(Key::kEnter); }, 0},
        {[](FakeConsole& c) -> FakeConsole& { return c.key(Key::kEscape); }, 0},
        {[](FakeConsole& c) -> FakeConsole& { return c.specialKey(); }, 0},
    };
    for (const auto& c : cases) {
        FakeConsole fresh;
        c.press(fresh);
        EXPECT_EQ(waitMenuKey(fresh, "123456X"), c.expected);
    }
}

TEST(ContinuePrompt, AnyKeyEndsItAndItsRowIsBlankedAfterwards) {
    FakeConsole console;
    console.key(Key::kEscape);
    console.writeAt(23, 1, rep("#", 79));
    continuePrompt(console);
    // The snapshot is taken while the prompt is shown. Its rows lie 81 characters apart, so row 23
    // starts at 22 * 81.
    EXPECT_EQ(console.snapshots().back().substr(22 * 81, 80),
              screenRow(rep("#", 24) + "Press [ENTER] to Continue...." + rep("#", 26)));
    // Only the prompt's 35 cells are blanked afterwards. The 24 and 20 #'s on either side stay,
    // which makes up the 79 written cells.
    EXPECT_EQ(console.row(23), screenRow(rep("#", 24) + rep(" ", 35) + rep("#", 20)));
}

}  // namespace
}  // namespace pzl
