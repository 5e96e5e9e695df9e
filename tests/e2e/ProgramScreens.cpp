/*
 * Builds the screens the suite's programs should show on the small game and checks a captured
 * screen against them. mainMenuTexts and tools hold each text at its row and column, in static
 * lists built once on first call. framedWith takes the date and time from the shown screen after
 * checking their form, optionally blanks the body, then lays the header and the texts over a
 * FramedScreen. expectFramedRows splits the shown text into rows and compares rows 1 to 20, frame
 * characters included, with the expected rows converted by cp437::terminalBytes.
 */
#include "ProgramScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "Cp437.h"

namespace pzl::test {
namespace {

// Rows 1 to this one are compared and, for a tool that blanks its body, blanked from row 6; rows
// below are never checked.
constexpr int kFrameRows = 20;

// The piece after the last newline is always pushed, so "a\nb\n" gives three rows, the last empty,
// and an empty string gives one empty row.
std::vector<std::string> rowsOf(const std::string& shown) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(shown.substr(start, end - start));
    rows.push_back(shown.substr(start));
    return rows;
}

// The cells of a UTF-8 row from the column on; a cell is one character.
std::string cellsOf(const std::string& row, int column, int cells) {
    // Columns count from 1: a byte that is not a continuation byte (10xxxxxx) opens the next cell,
    // so the first character is cell 1; bytes are kept while the cell lies in [column, column +
    // cells), e.g. column 64 with 10 cells keeps characters 64 to 73, and a shorter row just
    // yields less.
    std::string text;
    int cell = 0;
    for (char c : row) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts) ++cell;
        if (cell >= column + cells) break;
        if (cell >= column) text += c;
    }
    return text;
}

// Digits where the form has '9', the form's other characters as they are.
bool hasForm(const std::string& text, std::string_view form) {
    // Sizes must match byte for byte before any comparison, so "07:05:59" fits "99:99:99" but
    // "7:05:59" does not.
    return text.size() == form.size() && std::equal(form.begin(), form.end(), text.begin(), [](char f, char t) {
               return f == '9' ? std::isdigit(static_cast<unsigned char>(t)) != 0 : f == t;
           });
}

}  // namespace

const std::vector<Text>& mainMenuTexts() {
    static const std::vector<Text> texts{
        {7, 15, "[1] Manually Change Puzzles and Reset/Update Files"},
        {8, 15, "[2] Add Regular and Bonus Puzzles to Databases"},
        {9, 15, "[3] Import Regular and Bonus Puzzle Files"},
        {10, 15, "[4] Check Databases For Duplicates"},
        {11, 15, "[5] Recycle Used Puzzles Back Into Databases"},
        {12, 15, "[6] Initialize All Files (PLEASE USE CAUTION !)"},
        {13, 15, "[X] Exit to DOS"},
        {18, 30, "Choose a Menu Option"},
    };
    // The last entry is the menu's prompt; HandOffE2ETest waits on it through back().
    return texts;
}

const std::vector<ToolScreens>& tools() {
    static const std::vector<ToolScreens> all{
        {'1',
         "PZLCHANG",
         {"1.1", "CREATE NEW PUZZLES/RESET FILES", 24},
         false,
         {{7, 13, "Bonus  Puzzles:   2"},
          {7, 45, "Regular Puzzles:   3"},
          {10, 17, "(1) Create New Puzzles, HiScore, Chance Files"},
          {12, 17, "(X) Exit"},
          {18, 27, "Enter Your Choice: "}}},
        {'2',
         "PZLPUZZL",
         {"1.2", "ADD PUZZLES TO DATABASES", 26},
         true,
         {{7, 13, "  BONUS Puzzles: 2 "},
          {7, 45, "Regular Puzzles:   3"},
          {10, 21, "(1) Add REGULAR Puzzles to Database"},
          {11, 21, "(2) Add  BONUS  Puzzles to Database"},
          {12, 21, "(3) Update CATEGORIES Database"},
          {14, 21, "(X) Exit"},
          {18, 30, "Enter Your Choice: "}}},
        {'3',
         "PZLIMPRT",
         {"1.1", "IMPORT PUZZLE FILES", 27},
         false,
         {{7, 13, "Bonus  Puzzles:   2"},
          {7, 45, "Regular Puzzles:   3"},
          {10, 25, "(1) Import a Puzzle File"},
          {12, 25, "(X) Exit"},
          {18, 27, "Enter Your Choice: "}}},
        {'4',
         "PZLDUPCK",
         {"1.0", "CHECK DATABASES FOR DUPLICATES", 24},
         false,
         {{7, 13, "Bonus  Puzzles:   2"},
          {7, 45, "Regular Puzzles:   3"},
          {9, 20, "(1) Check For REGULAR Puzzle Duplicates"},
          {10, 20, "(2) Check For  BONUS  Puzzle Duplicates"},
          {12, 20, "(X) Exit"},
          {18, 27, "Enter Your Choice: "}}},
        {'5',
         "PZLRECYC",
         {"1.0", "RECYCLE USED PUZZLES BACK INTO DATABASES", 20},
         false,
         {{7, 13, "Bonus  Puzzles:   2"},
          {7, 45, "Regular Puzzles:   3"},
          {10, 24, "(1) Re-Cycle Used REGULAR Puzzles"},
          {11, 24, "(2) Re-Cycle Used  BONUS  Puzzles"},
          {13, 24, "(X) Exit"},
          {18, 26, "Enter Your Choice: "}}},
        {'6',
         "PZLINIT",
         {"1.2", "CREATE NEW PUZZLES/RESET FILES", 24},
         false,
         {{7, 13, "Bonus  Puzzles:   2"},
          {7, 45, "Regular Puzzles:   3"},
          {10, 17, "(1) Initialize ALL Files (Initial Setup ONLY!!)"},
          {12, 17, "(X) Exit"},
          {18, 27, "Enter Your Choice: "}}},
    };
    // Order follows the main menu's keys 1 to 6, each menu ends with its prompt, and only PZLPUZZL
    // blanks its body; the counts 2 and 3 are those of the small game.
    return all;
}

const ToolScreens& tool(std::string_view program) {
    const auto& all = tools();
    // The name must be one of the six programs in tools(); the first match is returned by
    // reference into the static list.
    return *std::find_if(all.begin(), all.end(), [&](const ToolScreens& t) { return t.program == program; });
}

FramedScreen framedWith(const std::string& shown, const HeaderInfo& header, const std::vector<Text>& texts,
                        bool blanksBody) {
    const std::vector<std::string> rows = rowsOf(shown);
    // A screen with too few rows gives an empty date or time, which then fails the form checks
    // below.
    const std::string date = rows.size() > 1 ? cellsOf(rows[1], 64, 10) : "";
    const std::string time = rows.size() > 3 ? cellsOf(rows[3], 65, 8) : "";
    EXPECT_TRUE(hasForm(date, "99-99-9999")) << "date \"" << date << "\"";
    EXPECT_TRUE(hasForm(time, "99:99:99")) << "time \"" << time << "\"";

    FramedScreen expected;
    // The blanks go first so the header and texts laid on afterwards overwrite them.
    if (blanksBody)
        for (int r = 6; r <= kFrameRows; ++r) expected.at(r, 1, std::string(kScreenColumns, ' '));
    // The shown date and time are copied in, so the comparison does not depend on the moment of
    // capture while their form is still checked above.
    expected.at(2, 64, date).at(4, 65, time);
    // The version follows "v " at column 9; the title's column comes with the header, 19 for the
    // main menu.
    expected.at(3, 9, "v " + std::string(header.version)).at(3, header.titleColumn, header.title);
    for (const Text& t : texts) expected.at(t.row, t.column, t.text);
    return expected;
}

FramedScreen mainMenuOn(const std::string& shown) { return framedWith(shown, kMainMenuHeader, mainMenuTexts()); }

FramedScreen toolMenuOn(const std::string& shown, const ToolScreens& tool) {
    return framedWith(shown, tool.header, tool.menu, tool.blanksBody);
}

void expectFramedRows(const std::string& shown, const FramedScreen& expected, std::string_view when) {
    const std::vector<std::string> rows = rowsOf(shown);
    // Fewer than 20 rows stops this function here, before any row is indexed.
    ASSERT_GE(rows.size(), static_cast<std::size_t>(kFrameRows)) << when;
    for (int r = 1; r <= kFrameRows; ++r)
        EXPECT_EQ(rows[static_cast<std::size_t>(r - 1)], cp437::terminalBytes(expected.row(r), true))
            << when << ", row " << r;
}

}  // namespace pzl::test
