// PZLMAINT itself under a pseudo-terminal: the frame and menu as the operator sees
// them, leaving with x, the start without a name, a tool that is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "PtyScreen.h"
#include "SuitePrograms.h"
#include "TempGameDir.h"

namespace pzl::test {
namespace {

namespace fs = std::filesystem;

// Starts PZLMAINT from bin, by default the build folder, with args after it and the game's folder
// as working directory; args is taken by value so the program path can be put in front, and bin
// lets a test use a folder holding PZLMAINT alone.
PtyScreen::Options menuIn(const TempGameDir& game, std::vector<std::string> args, std::string bin = builtFolder()) {
    args.insert(args.begin(), bin + "/PZLMAINT");
    return {.argv = args, .directory = game.path().string()};
}

// Waits for the main menu's prompt at row 18, column 30.
bool menuShown(PtyScreen& screen) { return screen.waitForText(18, 30, "Choose a Menu Option"); }

TEST(MainMenuEndToEnd, FrameAndMenuThenXLeavesAndDeletesTheControlFile) {
    TempGameDir game;
    PtyScreen screen(menuIn(game, {"game.cfg"}));
    ASSERT_TRUE(menuShown(screen)) << screen.screenText();
    EXPECT_EQ(screen.row(1), "     ╔═════════╦═════════════════════════════════════════════╦════════════╗     ");
    EXPECT_EQ(screen.textAt(3, 6, 70), "║  v 1.0  ║  TIRZO  of  MORVANE    PUZZLE  MAINTENANCE  ║            ║");
    EXPECT_EQ(screen.textAt(7, 6, 70), "║        [1] Manually Change Puzzles and Reset/Update Files          ║");
    EXPECT_EQ(screen.textAt(13, 15, 15), "[X] Exit to DOS");
    EXPECT_EQ(screen.row(16), "     ╚══╦══════════════════════════════════════════════════════════════╦══╝     ");
    EXPECT_EQ(screen.row(20), "        ╚══════════════════════════════════════════════════════════════╝        ");
    // Nothing is drawn below the frame, as far as row 25 of the pseudo-terminal.
    for (int r = 21; r <= 25; ++r) EXPECT_EQ(screen.row(r), std::string(80, ' '));
    // The control file holds the configuration name in capitals though given in lower case, each
    // line ending in CR LF.
    EXPECT_EQ(game.read("PZLCNTL.DAT"), "GAME.CFG\r\n 600\r\n 100\r\n 35\r\n 100\r\n");

    // The clock moves on while the menu waits.
    const std::string first = screen.textAt(4, 65, 8);
    // The clock is the 8 characters from row 4, column 65; it must change within 3 seconds.
    EXPECT_TRUE(screen.waitUntil([&] { return screen.textAt(4, 65, 8) != first; }, std::chrono::seconds(3)));

    screen.send("x");
    EXPECT_EQ(screen.waitForExit(), 0);
    // Leaving with x removes the control file.
    EXPECT_FALSE(game.exists("PZLCNTL.DAT"));

    // Started again without a name, it has no control file to go on.
    PtyScreen again(menuIn(game, {}));
    // With no name given and no control file left, the program refuses with status 1.
    EXPECT_TRUE(again.waitForText(10, 15, "CONFIG FILENAME REQUIRED ON COMMAND LINE!")) << again.screenText();
    EXPECT_EQ(again.waitForExit(), 1);
}

TEST(MainMenuEndToEnd, WhatAnInterruptedRunLeftIsDiscardedAndSaidInTheFrameBeforeTheMenu) {
    TempGameDir game;
    // A leftover staging file from an unfinished run; PZLMAINT must remove it and say so in the
    // frame before showing the menu.
    game.write(".pzlstage.TIRZO.DAT.Ab12Cd", "HALF WRITTEN");
    PtyScreen screen(menuIn(game, {"GAME.CFG"}));
    ASSERT_TRUE(screen.waitForText(23, 25, "Press [ENTER] to Continue....")) << screen.screenText();
    EXPECT_EQ(screen.textAt(8, 8, 63), "An interrupted change had not been committed and was discarded:");
    EXPECT_EQ(screen.textAt(9, 8, 37), "its files are as they were before it.");
    EXPECT_FALSE(fs::exists(game.path() / ".pzlstage.TIRZO.DAT.Ab12Cd"));
    screen.send("\r");
    ASSERT_TRUE(menuShown(screen)) << screen.screenText();
    screen.send("x");
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(MainMenuEndToEnd, AToolNamesTheGameDirectoryByItsFullPath) {
    TempGameDir game;
    PtyScreen screen(menuIn(game, {"GAME.CFG"}));
    ASSERT_TRUE(menuShown(screen));
    screen.send("1");  // PZLCHANG needs GAME.CFG, which is not there
    ASSERT_TRUE(screen.waitForText(23, 25, "Press [ENTER] to Continue....")) << screen.screenText();
    std::string body;
    for (int r = 8; r <= 14; ++r) body += screen.textAt(r, 8, 64) + " ";
    // Only the first 20 characters of the path are looked for, because the message is read row by
    // row joined with spaces and a longer path may run across a row break.
    EXPECT_NE(body.find("missing in " + game.path().string().substr(0, 20)), std::string::npos) << body;
    screen.send("\r");
    ASSERT_TRUE(menuShown(screen));
    screen.send("x");
    EXPECT_EQ(screen.waitForExit(), 0);
}

// Started with standard error closed, the lock must not take descriptor 2: the next
// program would see a descriptor it cannot trust and refuse, its message written into
// the lock file.
TEST(MainMenuEndToEnd, AMenuStartedWithStandardErrorClosedHandsOffAsUsual) {
    TempGameDir game;
    // The shell gets the program path as $0 and replaces itself with it, closing descriptor 2
    // first with 2>&-.
    PtyScreen screen({.argv = {"/bin/sh", "-c", "exec \"$0\" GAME.CFG 2>&-", suiteProgram("PZLMAINT")},
                      .directory = game.path().string()});
    ASSERT_TRUE(menuShown(screen)) << screen.screenText();
    screen.send("2");
    ASSERT_TRUE(screen.waitForText(23, 25, "Press [ENTER] to Continue....")) << screen.screenText();
    EXPECT_NE(screen.screenText().find("The file GAME.CFG is missing"), std::string::npos) << screen.screenText();
    // The control file alone is present, so no refusal message was written into the lock or any
    // other file.
    EXPECT_EQ(game.listing(), "PZLCNTL.DAT\n");  // no message landed in a file
    screen.send("\r");
    ASSERT_TRUE(menuShown(screen)) << screen.screenText();
    screen.send("x");
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(MainMenuEndToEnd, AMissingToolIsReportedAndTheMenuStillWorks) {
    // A folder holding PZLMAINT alone: every tool is missing beside it.
    TempGameDir game, alone;
    // Only PZLMAINT is copied, so menuIn below starts it from a folder without any tool.
    fs::copy_file(suiteProgram("PZLMAINT"), alone.path() / "PZLMAINT");
    PtyScreen screen(menuIn(game, {"GAME.CFG"}, alone.path().string()));
    ASSERT_TRUE(menuShown(screen));
    screen.send("2");
    ASSERT_TRUE(screen.waitForText(23, 25, "Press [ENTER] to Continue....")) << screen.screenText();
    EXPECT_NE(screen.screenText().find("The program PZLPUZZL cannot be started"), std::string::npos);
    screen.send("\r");
    ASSERT_TRUE(menuShown(screen));
    screen.send("X");
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(MainMenuEndToEnd, ASecondSessionInTheSameDirectoryIsTurnedAway) {
    TempGameDir game;
    PtyScreen first(menuIn(game, {"GAME.CFG"}));
    ASSERT_TRUE(menuShown(first));
    PtyScreen second(menuIn(game, {"OTHER.CFG"}));
    // The second start exits with status 1 while the first holds the session.
    EXPECT_EQ(second.waitForExit(), 1);
    EXPECT_NE(second.screenText().find("are in use by an operator"), std::string::npos) << second.screenText();
    // The control file still names the first session's configuration, not OTHER.CFG.
    EXPECT_EQ(game.read("PZLCNTL.DAT").substr(0, 10), "GAME.CFG\r\n");
    first.send("x");
    EXPECT_EQ(first.waitForExit(), 0);
}

TEST(MainMenuEndToEnd, ATerminalTooSmallGetsOneLineAndNoFileIsWritten) {
    TempGameDir game;
    auto options = menuIn(game, {"GAME.CFG"});
    options.rows = 20;
    options.columns = 70;
    PtyScreen screen(options);
    // A 70 by 20 window is refused with status 1 before the menu is drawn.
    EXPECT_EQ(screen.waitForExit(), 1);
    EXPECT_NE(screen.output().find("need at least 80 columns and 24 rows"), std::string::npos) << screen.output();
    // The refusal writes no file, not even the control file.
    EXPECT_EQ(game.listing(), "");
}

}  // namespace
}  // namespace pzl::test
