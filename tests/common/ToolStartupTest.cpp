/*
 * Tests startTool, which reads the control file, the game configuration, for the entry tool the
 * category table, and both puzzle databases while a frame is on screen, for two tool profiles.
 * Each test builds a temporary game directory and queues on a FakeConsole any keys the start-up
 * will wait for. It draws the frame before starting, since startTool works inside it. It then
 * checks the returned session, or its absence, against the screen rows and the pauses the console
 * recorded.
 */
#include <gtest/gtest.h>

#include "BoxText.h"
#include "FakeConsole.h"
#include "Screen.h"
#include "TempGameDir.h"
#include "ToolStartup.h"

namespace pzl {
namespace {

using test::crlf;
using test::screenRow;

// The rotation tool reads the game configuration but neither loads categories nor blanks the lower
// screen, so its frame stays whole after start-up.
const ToolStartup kRotationTool{.header = {"1.1", "CREATE NEW PUZZLES/RESET FILES", 24}, .readsGameConfig = true};
const ToolStartup kEntryTool{.header = {"1.2", "ADD PUZZLES TO DATABASES", 26},
                             .workArea = kEntryWorkArea,
                             .readsGameConfig = true,
                             .loadsCategories = true,
                             .blanksLowerScreen = true};

// Writes the smallest game startTool needs: a control file naming GAME.CFG, the configuration, and
// databases with the given number of records, all ending in CR LF.
void writeGame(const test::TempGameDir& game, int regular, int bonus) {
    game.write("PZLCNTL.DAT", crlf({"GAME.CFG", " 600", " 100", " 35", " 100"}));
    // Of these three values, the second reads back as the set size and the third as the completion
    // quota, as ReadsEverythingInOrder checks.
    game.write("GAME.CFG", test::gameConfig("10", "3", "2"));
    std::string r, b;
    for (int i = 0; i < regular; ++i) r += "REGULAR " + std::to_string(i) + ",Thing\r\n";
    for (int i = 0; i < bonus; ++i) b += "BONUS " + std::to_string(i) + ",Thing\r\n";
    game.write("TIRZO.DAT", r);
    game.write("BONUS.DAT", b);
}

// Only this test writes TIRZO.CAT, because only the entry tool loads categories; slot 5 of the
// default table reads back padded to 20 characters.
TEST(ToolStartup, ReadsEverythingInOrder) {
    test::TempGameDir game;
    writeGame(game, 12, 3);
    game.write("TIRZO.CAT", CategoryTable::defaults().bytes());
    FakeConsole console;
    drawFrame(console);
    auto session = startTool(console, game.dir(), kEntryTool);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->settings.configName, "GAME.CFG");
    EXPECT_EQ(session->config.setSize(), 3);
    EXPECT_EQ(session->config.completionQuota(), 2);
    EXPECT_EQ(session->categories.slots[5], "Thing               ");
    EXPECT_EQ(session->regular.count(), 12);
    EXPECT_EQ(session->bonus.count(), 3);
    // A start-up that needs no key records exactly one pause, of 2.
    EXPECT_EQ(console.pauses(), std::vector<int>{2});
    // The entry tool leaves only the header part of the frame.
    EXPECT_EQ(console.row(10), screenRow(std::string(22, ' ') + ">> Reading Configuration File"));
    for (int r = 16; r <= 22; ++r) EXPECT_EQ(console.row(r), screenRow(""));
    EXPECT_EQ(console.row(5).substr(5, 1), test::box("╠"));
}

// 601 regular records go past the 600 the database takes whole, so start-up stops before
// BONUS.DAT: the bonus database stays NotLoaded and adds a second pause, of 3.
TEST(ToolStartup, RegularOverflowSkipsTheBonusLoad) {
    test::TempGameDir game;
    writeGame(game, 601, 5);
    FakeConsole console;
    // The overflow message waits for ENTER, so the key is queued before startTool runs.
    console.key(13);
    drawFrame(console);
    auto session = startTool(console, game.dir(), kRotationTool);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->regular.count(), 601);
    EXPECT_EQ(session->bonus.count(), 0);
    EXPECT_EQ(session->bonus.state(), PuzzleDatabase::State::NotLoaded);
    EXPECT_EQ(console.pauses(), (std::vector<int>{2, 3}));
}

// Removing any one of the three files makes startTool return no session and show a message that
// names the file, while the header keeps the tool's version.
TEST(ToolStartup, MissingSettingsOrDatabaseIsOneClearMessage) {
    struct Case {
        const char* remove;
        const char* named;
    };
    const Case cases[] = {{"PZLCNTL.DAT", "PZLCNTL.DAT"}, {"GAME.CFG", "GAME.CFG"}, {"BONUS.DAT", "BONUS.DAT"}};
    for (const auto& c : cases) {
        test::TempGameDir game;
        writeGame(game, 2, 2);
        std::filesystem::remove(game.path() / c.remove);
        FakeConsole console;
        console.key(13);
        drawFrame(console);
        EXPECT_FALSE(startTool(console, game.dir(), kRotationTool)) << c.remove;
        const std::string shown = console.snapshots().back();
        EXPECT_NE(shown.find(c.named), std::string::npos) << shown;
        EXPECT_NE(shown.find("Press [ENTER] to Continue...."), std::string::npos);
        EXPECT_EQ(console.row(3).substr(8, 5), "v 1.1");
    }
}

// The directory is left empty, so the control file is missing; rows 16 to 20 must come out blank
// rather than keep half of the frame the entry tool clears.
TEST(ToolStartup, TheEntryToolsMissingControlFileLeavesNoHalfFrame) {
    test::TempGameDir game;
    FakeConsole console;
    console.key(13);
    drawFrame(console);
    EXPECT_FALSE(startTool(console, game.dir(), kEntryTool));
    for (int r : {16, 17, 18, 19, 20}) EXPECT_EQ(console.row(r), screenRow("")) << "row " << r;
}

}  // namespace
}  // namespace pzl
