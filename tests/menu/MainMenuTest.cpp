/*
 * Tests drive MainMenu through a FakeConsole that replays queued keys and records snapshots of the
 * 80-column screen, each in its own TempGameDir. runMenu builds a fresh menu whose ProgramCheck
 * accepts every name unless a test passes its own. expectedMenu builds the reference screen from
 * the frame rows plus the clock, title and option text, and expectScreen compares a snapshot with
 * it row by row. Each test then checks the returned Outcome (exit status or next program) and the
 * control file PZLCNTL.DAT left in the directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BoxText.h"
#include "FakeConsole.h"
#include "MainMenu.h"
#include "Screen.h"
#include "Settings.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::screenRow;

// Default ProgramCheck: reports every tool as present, so a choice hands off to its program.
bool everyProgramThere(std::string_view) { return true; }

Outcome runMenu(FakeConsole& console, const test::TempGameDir& game, std::string commandLine,
                MainMenu::ProgramCheck check = everyProgramThere) {
    // A new MainMenu is built on every call, with the command line and the check moved in, and
    // whatever its run() yields is returned.
    return MainMenu(console, game.dir(), std::move(commandLine), std::move(check)).run();
}

// The main menu on its frame, as the operator sees it at 09:30:00 on 12-12-2026.
std::vector<std::string> expectedMenu() {
    // Rows 1 to 20 are the frame rows as screenRow pads them; rows 21 to 25 are blank, 25 rows of
    // 80 in all.
    std::vector<std::string> rows;
    for (int r = 1; r <= 20; ++r) rows.push_back(screenRow(frameRow(r)));
    for (int r = 21; r <= 25; ++r) rows.push_back(std::string(80, ' '));
    // Indices here are zero-based, so rows[1] is screen row 2 and index 63 is screen column 64.
    rows[1].replace(63, 10, "12-12-2026");
    rows[2].replace(8, 5, "v 1.0");
    rows[2].replace(18, 41, "TIRZO  of  MORVANE    PUZZLE  MAINTENANCE");
    rows[3].replace(64, 8, "09:30:00");
    const char* lines[] = {
        "[1] Manually Change Puzzles and Reset/Update Files",
        "[2] Add Regular and Bonus Puzzles to Databases",
        "[3] Import Regular and Bonus Puzzle Files",
        "[4] Check Databases For Duplicates",
        "[5] Recycle Used Puzzles Back Into Databases",
        "[6] Initialize All Files (PLEASE USE CAUTION !)",
        "[X] Exit to DOS",
    };
    // Seven option lines start at zero-based row 6 (screen row 7), each at column 14, one per row.
    for (int i = 0; i < 7; ++i)
        rows[static_cast<std::size_t>(6 + i)].replace(14, std::string(lines[i]).size(), lines[i]);
    // Prompt on screen row 18; the wait message during the pause is laid over this same row.
    rows[17].replace(29, 20, "Choose a Menu Option");
    return rows;
}

void expectScreen(const std::string& shown, const std::vector<std::string>& rows) {
    // Snapshot rows sit 81 characters apart, 80 shown plus one separator, so row r starts at r *
    // 81; for example, screen row 3 begins at offset 162.
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(shown.substr(r * 81, 80), rows[r]) << "row " << r + 1;
}

TEST(MainMenu, StartWithAConfigNameWritesTheControlFileAndShowsTheMenu) {
    test::TempGameDir game;
    // An older control file naming another config, which a start with a name must replace.
    game.write("PZLCNTL.DAT", test::crlf({"OLD.CFG", " 600", " 100", " 35", " 100"}));
    FakeConsole console;
    console.keys("x");
    // A lowercase x exits with status 0, just as the uppercase X used by other tests does.
    EXPECT_EQ(runMenu(console, game, "game.cfg").exitStatus, 0);
    expectScreen(console.snapshots().at(0), expectedMenu());
    EXPECT_FALSE(game.exists("PZLCNTL.DAT"));  // X deletes it
    // The menu is drawn in place; nothing may scroll the console.
    EXPECT_FALSE(console.scrolled());
}

TEST(MainMenu, TheControlFileWrittenIsExact) {
    test::TempGameDir game;
    FakeConsole console;
    // Choosing 1 hands off instead of exiting, so the control file stays in place to be read.
    console.keys("1");
    runMenu(console, game, "game.cfg");
    // The name is upper-cased and followed by four numeric lines, each number with one leading
    // space and every line ending in CRLF.
    EXPECT_EQ(game.read("PZLCNTL.DAT"), "GAME.CFG\r\n 600\r\n 100\r\n 35\r\n 100\r\n");
}

TEST(MainMenu, OtherKeysAreIgnoredAndTheClockRuns) {
    test::TempGameDir game;
    FakeConsole console;
    // Out-of-range digits, other letters, Enter, Escape and a special key are all ignored; tick(5)
    // moves the clock on five seconds before X.
    console.keys("70aQ").key(Key::kEnter).key(Key::kEscape).specialKey().tick(5).keys("X");
    runMenu(console, game, "game.cfg");
    auto menu = expectedMenu();
    // Every snapshot between the first and the last must be the unchanged menu; only the last,
    // taken after the tick, shows the later time.
    for (std::size_t i = 1; i + 1 < console.snapshots().size(); ++i) expectScreen(console.snapshots()[i], menu);
    menu[3].replace(64, 8, "09:30:05");
    expectScreen(console.snapshots().back(), menu);
}

TEST(MainMenu, EachChoiceShowsTheWaitMessageThenTheBareFrameAndHandsOff) {
    const char* programs[] = {"PZLCHANG", "PZLPUZZL", "PZLIMPRT", "PZLDUPCK", "PZLRECYC", "PZLINIT"};
    // Choices 1 to 6 map, in order, to the names in programs.
    for (int choice = 1; choice <= 6; ++choice) {
        test::TempGameDir game;
        // The control file holds only a name; with an empty command line it must be used and left
        // byte for byte.
        game.write("PZLCNTL.DAT", "GAME.CFG\r\n");
        FakeConsole console;
        console.key('0' + choice);
        Outcome outcome = runMenu(console, game, "");
        EXPECT_EQ(outcome.nextProgram, programs[choice - 1]);
        // Exactly one pause, of 2, comes before the hand-off.
        EXPECT_EQ(console.pauses(), std::vector<int>{2});
        // After the pause the menu text is cleared back to the bare frame.
        for (int r = 1; r <= 20; ++r) EXPECT_EQ(console.row(r), screenRow(frameRow(r))) << "row " << r;
        for (int r = 21; r <= 25; ++r) EXPECT_EQ(console.row(r), std::string(80, ' '));
        EXPECT_EQ(game.read("PZLCNTL.DAT"), "GAME.CFG\r\n");  // a start without a name leaves it as it is
    }
}

TEST(MainMenu, WaitMessageCoversThePromptDuringThePause) {
    test::TempGameDir game;
    FakeConsole console;
    console.keys("4");
    runMenu(console, game, "game.cfg");
    auto rows = expectedMenu();
    // During the pause the 33-character wait message starts at index 23 of the prompt row and
    // covers the prompt.
    rows[17].replace(23, 33, "ONE MOMENT PLEASE....INITIALIZING");
    expectScreen(console.pauseScreens().at(0), rows);
}

TEST(MainMenu, NoCommandLineAndNoReadableControlFile) {
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "a control file that cannot be opened" : "no control file");
        test::TempGameDir game;
        // A directory in place of PZLCNTL.DAT makes the file impossible to open: the second case.
        if (unreadable) std::filesystem::create_directory(game.path() / "PZLCNTL.DAT");
        const std::string before = game.listing();
        FakeConsole console;
        // Stray text on the screen shows that the screen is cleared before the error.
        console.writeAt(3, 3, "whatever was on the screen");
        EXPECT_EQ(runMenu(console, game, "").exitStatus, 1);
        for (int r = 1; r <= 25; ++r) {
            // Only screen row 10 holds the message, indented 14 spaces; every other row is blank.
            std::string expected = r == 10
                                       ? screenRow(std::string(14, ' ') + "CONFIG FILENAME REQUIRED ON COMMAND LINE!")
                                       : std::string(80, ' ');
            EXPECT_EQ(console.row(r), expected) << "row " << r;
        }
        // The listing must match, so this failed start creates and removes nothing.
        EXPECT_EQ(game.listing(), before);
    }
}

TEST(MainMenu, AToolThatCannotBeStartedIsReportedAndTheMenuGoesOn) {
    test::TempGameDir game;
    FakeConsole console;
    console.keys("3").key(Key::kEnter).keys("x");
    // Only PZLIMPRT, option 3, is reported missing.
    auto check = [](std::string_view name) { return name != "PZLIMPRT"; };
    // No hand-off: nextProgram stays empty after exiting with x.
    EXPECT_EQ(runMenu(console, game, "game.cfg", check).nextProgram, "");
    // Snapshot 0 is the menu, 1 the report and 2 the menu redrawn after Enter.
    const std::string& report = console.snapshots().at(1);
    EXPECT_NE(report.find("The program PZLIMPRT cannot be started"), std::string::npos) << report;
    EXPECT_NE(report.find("Press [ENTER] to Continue...."), std::string::npos);
    expectScreen(console.snapshots().at(2), expectedMenu());
    // No wait pause is made when the tool cannot be started.
    EXPECT_TRUE(console.pauses().empty());
}

}  // namespace
}  // namespace pzl
