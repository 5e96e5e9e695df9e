/*
 * Drives the category editor (key 3 on the entry menu) through EntryGame's scripted console. Each
 * test checks the screen snapshots, the prompts and pauses seen, and TIRZO.CAT byte for byte.
 * tableFile builds the expected file from the fixture table with only the named slots changed, so
 * any other change to the file shows up. Each script ends with q to leave the editor and X to
 * leave the menu, unless it is meant to stop part way.
 */
#include <gtest/gtest.h>

#include "EntryGame.h"
#include "FramedScreen.h"
#include "PuzzleEntryTool.h"
#include "Screen.h"

namespace pzl {
namespace {

using test::crlf;
using test::EntryGame;
using test::expectedLowerRows;
using test::lowerRows;
using test::padded;
using test::screenRow;
using test::screenTextRow;

// The file as it should stand: the fixture's table with some slots changed, then
// whatever followed the 600 bytes.
std::string tableFile(const std::map<int, std::string>& changed, std::string_view beyond = "") {
    CategoryTable table = test::fixtureCategories();
    // Slots are numbered from 1, so slot 5 is index 4.
    for (const auto& [slot, content] : changed) table.slots[static_cast<std::size_t>(slot - 1)] = content;
    std::string bytes;
    // Slots are joined with no separator, the 30 fixed-width slots forming the table's bytes.
    for (const auto& slot : table.slots) bytes += slot;
    return bytes + std::string(beyond);
}

TEST(CategoryEditor, ListsTheSlotsOverTheMenu) {
    EntryGame game;
    game.console.key('3').line("q").key('X');
    game.run();
    const auto& shots = game.console.snapshots();
    const std::map<int, std::string> rows = {
        {7, "( 1) Occupation            ( 2) Event                 ( 3) Place               "},
        {8, "( 4) People                ( 5) Person                ( 6) Thing               "},
        {9, "( 7) Phrase                ( 8) ....................  ( 9) ...................."},
        {10, "(10) ....................  (11) ....................  (12) Month               "},
        {11, "(13) ....................  (14) ....................  (15) ...................."},
        {12, "(16) ....................  (17) ....................  (18) ...................."},
        {13, "(19) ....................  (20) ....................  (21) ...................."},
        {14, "(22) ....................  (23) ....................  (24) ...................."},
        {15, "(25) ....................  (26) ....................  (27) ...................."},
        {16, "(28) ....................  (29) ....................  (30) Last                "},
        {18, std::string(29, ' ') + "Enter Your Choice: "},  // the menu's prompt is not cleared
        {22, std::string(26, ' ') + "[U]pdate  [D]elete  [Q]uit: "},
    };
    // Rows 6 to 25 of the editor's screen must match exactly, with blanks on every row not listed.
    EXPECT_EQ(lowerRows(shots[1]), expectedLowerRows(rows));
    // Quit blanks rows 7 to 22 and the menu is drawn afresh.
    EXPECT_EQ(screenTextRow(shots[2], 10), screenRow(std::string(20, ' ') + "(1) Add REGULAR Puzzles to Database"));
    EXPECT_EQ(screenTextRow(shots[2], 16), screenRow(""));
}

TEST(CategoryEditor, SlotNumbersForAnUpdate) {
    struct Case {
        std::string answer;
        int slot;  // 0: refused, and slot 2 is named next
    };
    // From these cases: 1.4 is taken as slot 1, 29.6 as 30 and 2.5 as 3, while 30.4, 0, 31, empty
    // and letters are refused.
    const Case cases[] = {{"1", 1}, {"4", 4},   {"30", 30}, {"0", 0},     {"31", 0},   {"100", 0},
                          {"", 0},  {"abc", 0}, {"1.4", 1}, {"29.6", 30}, {"30.4", 0}, {"2.5", 3}};
    for (const Case& c : cases) {
        EntryGame game;
        game.console.key('3').line("u").line(c.answer);
        // After a refusal the editor asks for the slot again, and this script answers 2, so
        // refused cases expect slot 2 renamed.
        if (c.slot == 0) game.console.line("2");
        game.console.line("Renamed").line("q").key('X');
        game.run();
        EXPECT_EQ(game.files.read("TIRZO.CAT"), tableFile({{c.slot == 0 ? 2 : c.slot, padded("Renamed")}}))
            << "answer: " << c.answer;
    }
}

TEST(CategoryEditor, ActionsAndDescriptions) {
    EntryGame game;
    // "BEYOND" after the table must still be there after the editor writes.
    game.files.write("TIRZO.CAT", tableFile({}, "BEYOND"));
    game.console.key('3');
    game.console.line("UPDATE").line("").line("x");                   // no action: asked again
    game.console.line("u").line("9").line("exactly twenty chars");    // 20 characters, no blank added
    game.console.line("U").line("10").line("twenty-one characters");  // 21: asked again
    game.console.line(" say \"x\"").line("");  // cannot be stored in a puzzle line: asked again; empty
    game.console.line("d").line("29.6");       // delete by the same number rules
    game.console.line("q").key('X');
    game.run();
    EXPECT_EQ(
        game.files.read("TIRZO.CAT"),
        tableFile({{9, "exactly twenty chars"}, {10, std::string(20, ' ')}, {30, std::string(20, '.')}}, "BEYOND"));
    const int actionPrompts = test::screensHolding(game.console.snapshots(), "[U]pdate  [D]elete  [Q]uit: ");
    // Seven answers meet the action prompt: UPDATE, the empty line, x, u, U, d and q.
    EXPECT_EQ(actionPrompts, 7);
    // The second pause is the refusal of the quoted description, and its screen carries the
    // message on row 18.
    ASSERT_EQ(game.console.pauses(), (std::vector<int>{2, 3}));
    EXPECT_NE(screenTextRow(game.console.pauseScreens[1], 18).find("A \" IS ONLY ALLOWED"), std::string::npos);
}

TEST(CategoryEditor, EachChangeIsInTheFileAndTheEntryListAtOnce) {
    EntryGame game;
    game.console.key('3').line("d").line("5");
    // The script runs out while the editor waits for its next action, so the deletion must already
    // be on disk.
    game.runUntilScriptEnds();  // waiting for the next action
    EXPECT_EQ(game.files.read("TIRZO.CAT"), tableFile({{5, std::string(20, '.')}}));

    // A later run: the emptied slot is named again, another given an empty name, and
    // the entry offers both at once.
    test::EntryConsole again;
    // A fresh console needs the frame drawn again, as the menu program would leave it.
    drawFrame(again);
    again.key('3').line("u").line("5").line("Actor").line("u").line("6").line("").line("q");
    again.key('1').puzzle("hidden treasure", "5").puzzle("sunny day", "6").line("").key('X');
    PuzzleEntryTool(again, game.files.dir()).run();
    EXPECT_EQ(game.files.read("TIRZO.CAT"), tableFile({{5, padded("Actor")}, {6, std::string(20, ' ')}}));
    // The blank description is written inside quotes in TIRZO.DAT, while "Actor" is written bare.
    EXPECT_EQ(game.files.read("TIRZO.DAT"),
              crlf({"HIDDEN TREASURE," + padded("Actor"), "SUNNY DAY,\"" + std::string(20, ' ') + "\""}));
    const std::string categoryScreen = test::firstHolding(again.snapshots(), "CATEGORY # or OTHER Name: ");
    // Row 12 of the category prompt lists slot 5's new name and slot 6's blank one.
    EXPECT_EQ(screenTextRow(categoryScreen, 12),
              screenRow("( 4) People                ( 5) Actor                 ( 6)                     "));
}

}  // namespace
}  // namespace pzl
