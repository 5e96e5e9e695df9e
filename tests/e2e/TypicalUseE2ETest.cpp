// The operator's typical use of the suite, the real programs under a pseudo-terminal:
// the menu, a hand-off to PZLCHANG, a rotation, back to the menu and out, with the
// screen checked at every step and the files compared byte for byte afterwards.
#include <gtest/gtest.h>

#include "DirSnapshot.h"
#include "ProgramScreens.h"
#include "PtyScreen.h"
#include "RotationSteps.h"
#include "SmallGame.h"
#include "SuitePrograms.h"

namespace pzl::test {
namespace {

TEST(TypicalUseEndToEnd, MenuToRotationAndBackOnTheFrameTheMenuDrew) {
    TempGameDir game;
    writeFiles(game, smallGame());
    const ToolScreens& chang = tool("PZLCHANG");
    PtyScreen screen(startIn(game, "PZLMAINT", {"game.cfg"}));

    // 1. The control file is written and the framed menu shown, its clock running.
    ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
    expectFramedRows(screen.screenText(), mainMenuOn(screen.screenText()), "main menu");
    EXPECT_EQ(game.read("PZLCNTL.DAT"), kControlFile);
    const std::string time = screen.textAt(4, 65, 8);
    EXPECT_TRUE(screen.waitUntil([&] { return screen.textAt(4, 65, 8) != time; }, std::chrono::seconds(3)));

    // 2. Key 1: the waiting message over the menu, then the bare frame for PZLCHANG.
    std::size_t mark = screen.output().size();
    screen.send("1");
    ASSERT_TRUE(screen.waitForText(18, 27, "Enter Your Choice: ")) << screen.screenText();
    const auto waiting = screen.momentShown(18, 24, "ONE MOMENT PLEASE....INITIALIZING", mark);
    ASSERT_TRUE(waiting);
    expectFramedRows(waiting->screen, mainMenuOn(waiting->screen).at(18, 24, "ONE MOMENT PLEASE....INITIALIZING"),
                     "waiting message");
    // The title is the header's last text: at that moment the frame is bare but for the header.
    const auto header = screen.momentShown(3, 24, chang.header.title, waiting->at);
    ASSERT_TRUE(header);
    expectFramedRows(header->screen, framedWith(header->screen, chang.header), "PZLCHANG's header");

    // 3. The configuration is read, then the menu with the counts of both databases.
    const auto reading = screen.momentShown(10, 23, ">> Reading Configuration File", header->at);
    ASSERT_TRUE(reading);
    expectFramedRows(reading->screen,
                     framedWith(reading->screen, chang.header, {{10, 23, ">> Reading Configuration File"}}),
                     "reading the configuration");
    expectFramedRows(screen.screenText(), toolMenuOn(screen.screenText(), chang), "PZLCHANG's menu");

    // 4. Key 1: the ten steps, in order, each alone in the cleared work area.
    mark = screen.output().size();
    screen.send("1");
    std::size_t previous = mark;
    for (const char* step : kExpectedRotationSteps) {
        const auto shown = [&] { return screen.momentShown(10, 23, step, previous); };
        ASSERT_TRUE(screen.waitUntil([&] { return shown().has_value(); })) << step << "\n" << screen.screenText();
        const auto moment = shown();
        expectFramedRows(moment->screen, framedWith(moment->screen, chang.header, {{10, 23, step}}), step);
        previous = moment->at;
    }
    ASSERT_TRUE(
        screen.waitUntil([&] { return screen.momentShown(18, 27, "Enter Your Choice: ", previous).has_value(); }));
    // The menu keeps the counts of the start-up load: the rotation does not change the lists.
    expectFramedRows(screen.screenText(), toolMenuOn(screen.screenText(), chang), "PZLCHANG's menu after the rotation");
    EXPECT_EQ(dirSnapshot(game.path()), withSessionFiles(smallGameRotated(), true));

    // 5. X: PZLMAINT again, on the control file it finds.
    screen.send("X");
    ASSERT_TRUE(screen.waitUntil([&] {
        return screen.momentShown(18, 30, "Choose a Menu Option", previous).has_value();
    })) << screen.screenText();
    expectFramedRows(screen.screenText(), mainMenuOn(screen.screenText()), "main menu again");
    EXPECT_EQ(game.read("PZLCNTL.DAT"), kControlFile);

    // 6. X: the control file goes and the program ends; the rotated files stay.
    screen.send("X");
    EXPECT_EQ(screen.waitForExit(), 0);
    EXPECT_EQ(dirSnapshot(game.path()), withSessionFiles(smallGameRotated(), false));
}

}  // namespace
}  // namespace pzl::test
