/*
 * Tests the settings files. writeControlFile writes the configuration name in capitals, followed
 * by four fixed limits, each with a leading blank. readControlFile reads these back into a
 * Settings. readGameConfig reads a game configuration item by item and exposes items 6, 7 and 9 as
 * numbers and as text. configFileName capitalises a name so it can be checked and found.
 */
#include <gtest/gtest.h>

#include "Settings.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;

// The earlier control file is replaced as a whole, not merged with the new one.
TEST(ControlFile, WrittenInCapitalsWithTheFourLimitsAndReadBack) {
    test::TempGameDir game;
    game.write(kControlFile, crlf({"OTHER.CFG", " 1", " 2", " 3", " 4"}));
    writeControlFile(game.dir(), "game.cfg");
    EXPECT_EQ(game.read(kControlFile), "GAME.CFG\r\n 600\r\n 100\r\n 35\r\n 100\r\n");
    auto settings = readControlFile(game.dir());
    EXPECT_EQ(settings.configName, "GAME.CFG");
    EXPECT_EQ(settings.regularLimit, 600);
    EXPECT_EQ(settings.bonusLimit, 100);
    EXPECT_EQ(settings.lengthLimit, 35);
    EXPECT_EQ(settings.duplicateLimit, 100);
}

// A name holding a comma is written in quotes so that it reads back as one item.
TEST(ControlFile, ANameWithACommaReadsBackWhole) {
    test::TempGameDir game;
    writeControlFile(game.dir(), "my,game.cfg");
    EXPECT_EQ(game.read(kControlFile), "\"MY,GAME.CFG\"\r\n 600\r\n 100\r\n 35\r\n 100\r\n");
    auto settings = readControlFile(game.dir());
    EXPECT_EQ(settings.configName, "MY,GAME.CFG");
    EXPECT_EQ(settings.regularLimit, 600);
    // A name holding both a comma and a quote cannot be written, and the earlier control file is
    // kept.
    EXPECT_THROW(writeControlFile(game.dir(), "a,\"b\""), OperatorError);
    EXPECT_EQ(readControlFile(game.dir()).configName, "MY,GAME.CFG");  // the old file stays
}

// A missing control file and a short one are both refused, and the short one's message gives its
// item count.
TEST(ControlFile, MissingOrShortIsAClearError) {
    test::TempGameDir game;
    EXPECT_THROW(readControlFile(game.dir()), OperatorError);
    game.write(kControlFile, crlf({"GAME.CFG", " 600"}));
    try {
        readControlFile(game.dir());
        FAIL();
    } catch (const OperatorError& e) {
        EXPECT_NE(std::string(e.what()).find("PZLCNTL.DAT holds 2 items"), std::string::npos) << e.what();
    }
}

// Items 6, 7 and 9 are "10", " 7" and "3". The set-size text is kept without its leading blank,
// and the file named in lower case is still found.
TEST(GameConfiguration, ItemsSixSevenAndNineCountedThroughTheFile) {
    test::TempGameDir game;
    game.write("GAME.CFG", crlf({"1", "2", "3", "4", "5", "10", " 7", "8", "3", "x", "y", "z", "13", "14"}));
    auto config = readGameConfig(game.dir(), "game.cfg");  // found whatever its case
    EXPECT_EQ(config.scoreLineCount(), 10);
    EXPECT_EQ(config.setSize(), 7);
    EXPECT_EQ(config.setSizeText, "7");
    EXPECT_EQ(config.completionQuota(), 3);

    // Two values on one line: every later value moves one item on; a blank line is an item.
    game.write("GAME.CFG", crlf({"1,2", "3", "4", "5", "6", "7", "8", "", "10", "11", "12"}));
    // Eleven lines yield twelve items here, which just meets the minimum.
    config = readGameConfig(game.dir(), "GAME.CFG");
    EXPECT_EQ(config.scoreLineCountText, "6");
    EXPECT_EQ(config.setSizeText, "7");
    EXPECT_EQ(config.completionQuotaText, "");
}

// A missing file and one with eleven items are both refused.
TEST(GameConfiguration, FewerThanTwelveItemsOrMissingIsAClearError) {
    test::TempGameDir game;
    EXPECT_THROW(readGameConfig(game.dir(), "GAME.CFG"), OperatorError);
    game.write("GAME.CFG", crlf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_THROW(readGameConfig(game.dir(), "GAME.CFG"), OperatorError);
}

TEST(GameConfiguration, ANameWithAFolderADeviceOrAControlCharacterGetsTheMessageThatFits) {
    test::TempGameDir game, elsewhere;
    elsewhere.write("GAME.CFG", test::gameConfig("4", "3", "2"));
    // Only the file part is in capitals; it is found in its folder without regard to case.
    const std::string named = configFileName(elsewhere.path().string() + "/game.cfg");
    // An absolute path is kept as given, and the file is read from that folder rather than the
    // game directory.
    EXPECT_EQ(named, elsewhere.path().string() + "/GAME.CFG");
    EXPECT_EQ(readGameConfig(game.dir(), named).setSizeText, "3");
    struct Case {
        std::string name, message;
    };
    // Each failing name gets its own message: a device, a folder, or a name with a trailing slash.
    // A control character is shown escaped along with its code.
    const Case cases[] = {
        {configFileName("/dev/zero"), "Cannot read zero in /dev: it is a character device"},
        {configFileName("/dev"), "Cannot read dev in /: it is a folder"},
        {configFileName("game\n.cfg"), "GAME\\x0A.CFG, holds a control character (code 10)"},
        {configFileName("conf/"), "The name conf/ names a folder, not the game configuration file."},
        {configFileName("/"), "The name / names a folder"},
    };
    for (const Case& c : cases) {
        try {
            readGameConfig(game.dir(), c.name);
            ADD_FAILURE() << c.name << " was read";
        } catch (const OperatorError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The control-file content is refused for the same control character.
    EXPECT_THROW(controlFileContent("game\n.cfg"), OperatorError);
}

}  // namespace
}  // namespace pzl
