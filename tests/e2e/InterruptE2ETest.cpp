// Ctrl-C, Ctrl-\\, SIGTERM and SIGHUP while a program of the suite waits for the operator: the
// terminal gets its mode back, the exit status tells the signal, no temporary file is
// left among the game's files, and puzzles typed in but not yet saved are saved.
#include <gtest/gtest.h>

#include <chrono>

#include <pty.h>
#include <unistd.h>
#include <thread>

#include "DirSnapshot.h"
#include "ProgramScreens.h"
#include "PtyScreen.h"
#include "SmallGame.h"
#include "SuitePrograms.h"

namespace pzl::test {
namespace {

// The mode of a pseudo-terminal that no program has changed.
termios untouchedMode() {
    int master = -1, slave = -1;
    termios mode{};
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) tcgetattr(slave, &mode);
    close(master);
    close(slave);
    return mode;
}

// From the main menu into PZLPUZZL, where one regular puzzle is typed and kept; the
// next puzzle's prompt then waits, the kept one not yet in its file.
void typeOnePuzzle(PtyScreen& screen) {
    screen.send("2");
    ASSERT_TRUE(screen.waitForText(18, 30, "Enter Your Choice: ")) << screen.screenText();
    screen.send("1");
    ASSERT_TRUE(screen.waitForText(7, 12, "Puzzle # 4 ")) << screen.screenText();
    screen.send("NEW PUZZLE TEXT\r");
    ASSERT_TRUE(screen.waitForText(22, 17, "CATEGORY # or OTHER Name: ")) << screen.screenText();
    screen.send("Thing\r");
    ASSERT_TRUE(screen.waitForText(18, 31, "Any Changes? <y/N>: ")) << screen.screenText();
    screen.send("n");
    ASSERT_TRUE(screen.waitForText(7, 12, "Puzzle # 5 ")) << screen.screenText();
}

void atDuplicateCheckMenu(PtyScreen& screen) {
    screen.send("4");
    ASSERT_TRUE(screen.waitForText(18, 27, "Enter Your Choice: ")) << screen.screenText();
}

void atMainMenu(PtyScreen&) {}

std::vector<std::string> temporaryFiles(const TempGameDir& game) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : dirSnapshot(game.path()))
        if (name.starts_with(".")) names.push_back(name);
    return names;
}

TEST(InterruptEndToEnd, ASignalRestoresTheTerminalAndLeavesNoTemporaryFile) {
    GameFiles withTypedPuzzle = smallGame();
    withTypedPuzzle["TIRZO.DAT"] += crlf({"NEW PUZZLE TEXT,Thing"});
    enum class How { ctrlC, ctrlBackslash, signal, hangUp };
    struct Case {
        const char* what;
        void (*reach)(PtyScreen&);
        How how;
        int signal;
        GameFiles after;
    };
    const Case cases[] = {
        {"Ctrl-C at PZLPUZZL's prompt", typeOnePuzzle, How::ctrlC, SIGINT, withTypedPuzzle},
        {"Ctrl-\\ at PZLPUZZL's prompt", typeOnePuzzle, How::ctrlBackslash, SIGQUIT, withTypedPuzzle},
        {"SIGHUP at PZLPUZZL's prompt", typeOnePuzzle, How::signal, SIGHUP, withTypedPuzzle},
        {"SIGTERM at PZLPUZZL's prompt", typeOnePuzzle, How::signal, SIGTERM, withTypedPuzzle},
        {"the connection dropped at PZLPUZZL's prompt", typeOnePuzzle, How::hangUp, SIGHUP, withTypedPuzzle},
        {"SIGTERM at PZLDUPCK's menu", atDuplicateCheckMenu, How::signal, SIGTERM, smallGame()},
        {"Ctrl-C at the main menu", atMainMenu, How::ctrlC, SIGINT, smallGame()},
        {"SIGHUP at the main menu", atMainMenu, How::signal, SIGHUP, smallGame()},
    };
    const termios before = untouchedMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempGameDir game;
        writeFiles(game, smallGame());
        PtyScreen screen(startIn(game, "PZLMAINT", {"game.cfg"}));
        ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
        c.reach(screen);
        EXPECT_EQ(screen.mode().c_lflag & (ECHO | ICANON), 0u) << "the program reads keys one by one";

        if (c.how == How::ctrlC) screen.send("\x03");
        if (c.how == How::ctrlBackslash) screen.send("\x1c");
        if (c.how == How::signal) screen.kill(c.signal);
        if (c.how == How::hangUp) screen.hangUp();
        EXPECT_EQ(screen.waitForExit(), 128 + c.signal);
        if (c.how != How::hangUp) {  // a terminal that has gone has no mode to look at
            EXPECT_EQ(screen.mode().c_lflag, before.c_lflag);
            EXPECT_EQ(screen.mode().c_iflag, before.c_iflag);
        }
        EXPECT_EQ(temporaryFiles(game), std::vector<std::string>{});
        // Ended by a signal, not by X: the control file stays for the next start.
        EXPECT_EQ(dirSnapshot(game.path()), withSessionFiles(c.after, true));
    }
}

// The rotation and the initialisation are runs of file writes that only make sense
// whole: stopped half-way, a second attempt would archive the old set twice or take the
// next puzzles in place of those already queued. A signal lets the run finish, cuts its
// pauses short, and then ends the program.
TEST(InterruptEndToEnd, ASignalDuringARotationOrAnInitialisationLetsItFinishFirst) {
    struct Case {
        const char* what;
        std::string menuKey;   // at the main menu
        std::string toolKeys;  // at the tool's menu, to the first step
        GameFiles after;
    };
    const Case cases[] = {
        {"PZLCHANG", "1", "1", smallGameRotated()},
        {"PZLINIT", "6", "1y", smallGameInitialised()},
    };
    const termios before = untouchedMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempGameDir game;
        writeFiles(game, smallGame());
        // Pauses of a second: the first step is done while the second one's shows.
        PtyScreen screen({.argv = {suiteProgram("PZLMAINT"), "game.cfg"},
                          .directory = game.path().string(),
                          .environment = {"PZL_PAUSE_SCALE=0.5"}});
        ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option", std::chrono::seconds(5)));
        screen.send(c.menuKey);
        ASSERT_TRUE(screen.waitUntil([&] { return screen.row(18).find("Enter Your Choice") != std::string::npos; },
                                     std::chrono::seconds(10)))
            << screen.screenText();
        screen.send(c.toolKeys);
        // Looked for in the output as well as on the screen, in case the test fell behind.
        ASSERT_TRUE(
            screen.waitUntil([&] { return screen.momentShown(10, 23, ">> Create New TIRZO.USR File").has_value(); },
                             std::chrono::seconds(15)))
            << screen.screenText();
        screen.send("\x03");
        // Eight steps' pauses are left, 8 seconds if they were waited for.
        EXPECT_EQ(screen.waitForExit(std::chrono::seconds(4)), 128 + SIGINT);
        EXPECT_EQ(screen.mode().c_lflag, before.c_lflag);
        EXPECT_EQ(temporaryFiles(game), std::vector<std::string>{});
        EXPECT_EQ(dirSnapshot(game.path()), withSessionFiles(c.after, true));
    }
}

// Stopped (Ctrl-Z, or any stop) while the shell or another program wrote over the
// screen, and continued; or given a new window size: the whole screen comes back as it
// stood, and the keys work as before.
// A second 1 pressed during the menu's pause before the hand-off was meant for the
// menu: the rotation tool drops it and waits for its own answer.
TEST(InterruptEndToEnd, KeysTypedAheadOfAHandOffAreDroppedByTheNextProgram) {
    TempGameDir game;
    writeFiles(game, smallGame());
    PtyScreen screen({.argv = {suiteProgram("PZLMAINT"), "game.cfg"},
                      .directory = game.path().string(),
                      .environment = {"PZL_PAUSE_SCALE=0.5"}});
    ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
    screen.send("1");
    ASSERT_TRUE(screen.waitForText(18, 24, "ONE MOMENT PLEASE....INITIALIZING")) << screen.screenText();
    screen.send("1");
    ASSERT_TRUE(screen.waitForText(18, 27, "Enter Your Choice: ", std::chrono::seconds(10))) << screen.screenText();
    screen.waitUntil([] { return false; }, std::chrono::milliseconds(700));  // room for a rotation to begin
    EXPECT_EQ(screen.output().find(">> Remove/Save Old Puzzles"), std::string::npos) << screen.screenText();
    EXPECT_EQ(dirSnapshot(game.path()), withSessionFiles(smallGame(), true));
    screen.send("x");
    ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option", std::chrono::seconds(10))) << screen.screenText();
    screen.send("x");
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(InterruptEndToEnd, AfterAStopOrAResizeTheWholeScreenIsDrawnAgain) {
    TempGameDir game;
    writeFiles(game, smallGame());
    PtyScreen screen(startIn(game, "PZLMAINT", {"game.cfg"}));
    ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
    auto withoutClock = [&] {
        std::string text = screen.screenText();
        return text.replace(text.find(screen.textAt(4, 65, 8)), 8, "--:--:--");
    };
    const std::string menu = withoutClock();

    screen.kill(SIGSTOP);
    screen.scribble("\x1b[H\x1b[2J[1]+  Stopped   PZLMAINT game.cfg\r\n$ ls\r\nGAME.CFG  TIRZO.DAT\r\n$ fg\r\n");
    screen.kill(SIGCONT);
    EXPECT_TRUE(screen.waitUntil([&] { return withoutClock() == menu; })) << screen.screenText();

    // Ctrl-Z where no shell can take the terminal back (a process group of its own): the
    // program goes on, keys still read one by one, the screen drawn again.
    const std::size_t sent = screen.output().size();
    screen.scribble("\x1b[H\x1b[2J");
    screen.kill(SIGTSTP);
    EXPECT_TRUE(screen.waitUntil([&] { return withoutClock() == menu; })) << screen.screenText();
    EXPECT_NE(screen.output().find("\x1b[24;1H", sent), std::string::npos);
    EXPECT_EQ(screen.mode().c_lflag & (ECHO | ICANON), 0u);

    screen.scribble("\x1b[H\x1b[2J");
    screen.resize(30, 100);
    EXPECT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
    EXPECT_EQ(screen.textAt(1, 1, 80), std::string(menu, 0, menu.find('\n')));

    screen.send("x");
    EXPECT_EQ(screen.waitForExit(), 0);
}

// A tool the menu started draws again the frame the menu drew, its own text with it;
// below 80 x 24 it says so and sends nothing else (the clock stops) until large again.
TEST(InterruptEndToEnd, AToolDrawsTheMenusFrameAgainAfterAResizeAndWaitsOutASmallWindow) {
    TempGameDir game;
    writeFiles(game, smallGame());
    PtyScreen screen(startIn(game, "PZLMAINT", {"game.cfg"}));
    ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
    const std::string border = screen.textAt(1, 1, 80);
    screen.send("2");
    ASSERT_TRUE(screen.waitForText(14, 21, "(X) Exit")) << screen.screenText();
    const std::string toolRow = screen.textAt(10, 1, 80);

    screen.scribble("\x1b[H\x1b[2J");
    screen.resize(20, 70);
    EXPECT_TRUE(screen.waitUntil([&] {
        return screen.screenText().find("Make it at least 80x24") != std::string::npos;
    })) << screen.screenText();
    const std::size_t sent = screen.output().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(screen.output().size(), sent);  // no clock while the window is too small

    screen.resize(25, 80);
    EXPECT_TRUE(screen.waitUntil([&] { return screen.textAt(1, 1, 80) == border; })) << screen.screenText();
    EXPECT_EQ(screen.textAt(10, 1, 80), toolRow);
    screen.send("x");
    ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
    screen.send("x");
    EXPECT_EQ(screen.waitForExit(), 0);
}

}  // namespace
}  // namespace pzl::test
