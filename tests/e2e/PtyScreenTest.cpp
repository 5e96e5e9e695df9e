/*
 * Runs a command under a pseudo-terminal and checks what PtyScreen makes of it: the screen read by
 * row and column, text typed in as keys, the start options, and the exit status. Earlier screens
 * can be recovered through momentShown, which gives the screen as it stood and the offset in
 * output() just past the text. Every wait is bounded. kill signals a program that would otherwise
 * run past the test.
 */
#include "PtyScreen.h"

#include <gtest/gtest.h>

namespace pzl::test {
namespace {

TEST(PtyScreenTest, ShowsWhatAProgramWritesAndItsExitStatus) {
    PtyScreen screen(
        {.argv = {"/bin/sh", "-c", "printf 'top left\\033[3;10H\\342\\225\\224 row 3\\033[25;75Hend'; exit 3"}});
    ASSERT_TRUE(screen.waitForText(3, 10, "╔ row 3")) << screen.screenText();
    // The default screen is 80 columns wide, so "top left" (8 characters) is followed by 72
    // blanks.
    EXPECT_EQ(screen.row(1), "top left" + std::string(72, ' '));
    EXPECT_EQ(screen.cell(3, 10), "╔");
    // The three escaped bytes fill the single cell at column 10, so column 11 holds the blank
    // before "row".
    EXPECT_EQ(screen.cell(3, 11), " ");
    // "end" fills columns 75 to 77 of the last row of the default 25, leaving 78 to 80 blank.
    EXPECT_EQ(screen.textAt(25, 75, 6), "end   ");
    EXPECT_EQ(screen.waitForExit(), 3);
}

TEST(PtyScreenTest, PassesKeysWorkingDirectoryEnvironmentAndSize) {
    PtyScreen screen(
        {.argv = {"/bin/sh", "-c", "read answer; echo \"$answer $(pwd) $LANG $PZL_PAUSE_SCALE $X\"; stty size"},
         .directory = "/tmp",
         .environment = {"X=1", "LANG=C"},
         .rows = 30,
         .columns = 100});
    screen.send("yes\r");
    // PZL_PAUSE_SCALE is not in the given environment yet shows as 0, so PtyScreen sets it itself.
    // X and LANG come from the list and the directory comes from .directory.
    ASSERT_TRUE(screen.waitForText(2, 1, "yes /tmp C 0 1")) << screen.screenText();
    // stty size reports the pseudo-terminal's rows and columns, so the .rows and .columns options
    // reach the program.
    ASSERT_TRUE(screen.waitForText(3, 1, "30 100")) << screen.screenText();
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(PtyScreenTest, FindsTheScreenOfAMomentThatPassed) {
    PtyScreen screen({.argv = {"/bin/sh", "-c", "printf 'a\\033[2;3Hfirst\\033[1;1Hb\\033[2;3Hsecond'"}});
    ASSERT_EQ(screen.waitForExit(), 0);
    ASSERT_EQ(screen.textAt(2, 3, 6), "second");
    const auto first = screen.momentShown(2, 3, "first");
    ASSERT_TRUE(first);
    const std::string top = "a" + std::string(79, ' ') + "\n  first";
    EXPECT_EQ(first->screen.substr(0, top.size()), top);
    // `at` counts the output bytes up to and including the text's last byte, here the end of
    // "first".
    EXPECT_EQ(screen.output().substr(0, first->at), "a\x1b[2;3Hfirst");
    // Only moments after the mark count: by the time "b" came, "first" had been overwritten.
    const auto b = screen.momentShown(1, 1, "b", first->at);
    ASSERT_TRUE(b);
    EXPECT_EQ(screen.momentShown(2, 3, "first", b->at + 1), std::nullopt);
    // Text that never appeared gives nullopt, not an error.
    EXPECT_EQ(screen.momentShown(2, 3, "never"), std::nullopt);
}

TEST(PtyScreenTest, WaitsAreBoundedAndKillEndsTheProgram) {
    PtyScreen screen({.argv = {"/bin/sleep", "30"}});
    // A short timeout returns false while sleep still has about 30 seconds to run.
    EXPECT_FALSE(screen.waitForText(1, 1, "never", PtyScreen::Timeout(200)));
    EXPECT_FALSE(screen.waitForExit(PtyScreen::Timeout(200)));
    screen.kill(SIGTERM);
    // A program ended by a signal reports 128 plus the signal's number.
    EXPECT_EQ(screen.waitForExit(), 128 + SIGTERM);
}

}  // namespace
}  // namespace pzl::test
