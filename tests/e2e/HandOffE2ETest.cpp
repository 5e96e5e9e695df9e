// Every tool reached from the main menu and left with x, the real programs under a
// pseudo-terminal: each starts on the menu's frame and hands back to the menu, the
// control file lives through every hand-off, and the session's lock goes with it.
#include <gtest/gtest.h>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "ErrorLog.h"
#include "ProgramScreens.h"
#include "PtyScreen.h"
#include "SmallGame.h"
#include "SuitePrograms.h"

namespace pzl::test {
namespace {

bool shownSince(const PtyScreen& screen, const Text& text, std::size_t mark) {
    return screen.momentShown(text.row, text.column, text.text, mark).has_value();
}

TEST(HandOffEndToEnd, EveryToolAndBackWithTheControlFileAndTheLockKept) {
    TempGameDir game;
    writeFiles(game, smallGame());
    PtyScreen screen(startIn(game, "PZLMAINT", {"game.cfg"}));
    const Text menuPrompt = mainMenuTexts().back();
    ASSERT_TRUE(screen.waitUntil([&] { return shownSince(screen, menuPrompt, 0); })) << screen.screenText();

    std::vector<std::string> logged;
    for (const ToolScreens& tool : tools()) {
        SCOPED_TRACE(tool.program);
        std::size_t mark = screen.output().size();
        screen.send(std::string(1, tool.key));
        ASSERT_TRUE(screen.waitUntil([&] { return shownSince(screen, tool.menu.back(), mark); }))
            << screen.screenText();
        expectFramedRows(screen.screenText(), toolMenuOn(screen.screenText(), tool), tool.program);

        // The tool holds the session's lock that the menu passed on: a due rotation waits.
        const ProgramResult run = runBuiltProgram("PZLEVENT", game.path(), {"game.cfg"});
        EXPECT_EQ(run.status, 1) << run.output << run.errors;
        logged.push_back(inUseMessage(game.path()));
        expectLogMessages(game.read("PZLMAINT.ERR"), logged);

        mark = screen.output().size();
        screen.send("x");
        ASSERT_TRUE(screen.waitUntil([&] { return shownSince(screen, menuPrompt, mark); })) << screen.screenText();
        expectFramedRows(screen.screenText(), mainMenuOn(screen.screenText()),
                         "the main menu after " + std::string(tool.program));
        EXPECT_EQ(game.read("PZLCNTL.DAT"), kControlFile);
    }

    screen.send("X");
    EXPECT_EQ(screen.waitForExit(), 0);
    auto files = dirSnapshot(game.path());
    files.erase("PZLMAINT.ERR");
    EXPECT_EQ(files, withSessionFiles(smallGame(), false)) << "no tool changed a file, and the control file is gone";

    // With the session over the lock is free, and the set that was due is rotated.
    const ProgramResult run = runBuiltProgram("PZLEVENT", game.path(), {"game.cfg"});
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    files = dirSnapshot(game.path());
    files.erase("PZLMAINT.ERR");
    EXPECT_EQ(files, withSessionFiles(smallGameRotated(), false));
}

}  // namespace
}  // namespace pzl::test
