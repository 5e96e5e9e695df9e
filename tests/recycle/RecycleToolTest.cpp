/*
 * Tests run RecycleTool on a TempGameDir that writeToolGame fills with a regular and a bonus
 * database, after runTool has drawn the frame on the console. The FakeConsole's snapshots are
 * compared with FramedScreen builders: header for the title lines, menuScreen for the counts and
 * options, and messageScreen for a message with the Enter prompt. The cases cover merging an
 * archive file (TIRZOQUE.OLD or BONUSQUE.OLD) onto the end of its database, the capacity limit,
 * how records join the database's tail, and refusals, which dirSnapshot shows change no file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirSnapshot.h"
#include "FakeConsole.h"
#include "FramedScreen.h"
#include "RecycleTool.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;
using test::FramedScreen;

using test::puzzles;

// drawFrame puts the frame on the console before the tool runs, so the snapshots include it.
Outcome runTool(FakeConsole& console, const test::TempGameDir& game) {
    drawFrame(console);
    return RecycleTool(console, game.dir()).run();
}

// FramedScreen::at takes a 1-based row and column; every screen built below starts from these four
// texts.
FramedScreen header() {
    FramedScreen s;
    s.at(2, 64, "12-12-2026")
        .at(3, 9, "v 1.0")
        .at(4, 65, "09:30:00")
        .at(3, 20, "RECYCLE USED PUZZLES BACK INTO DATABASES");
    return s;
}

// Counts are passed preformatted, four characters wide with leading spaces, for example 7 as "
// 7" and 425 as " 425", and are placed right after their labels.
FramedScreen menuScreen(std::string_view bonusCount, std::string_view regularCount) {
    FramedScreen s = header();
    s.at(7, 13, std::string("Bonus  Puzzles:") + std::string(bonusCount))
        .at(7, 45, std::string("Regular Puzzles:") + std::string(regularCount))
        .at(10, 24, "(1) Re-Cycle Used REGULAR Puzzles")
        .at(11, 24, "(2) Re-Cycle Used  BONUS  Puzzles")
        .at(13, 24, "(X) Exit")
        .at(18, 26, "Enter Your Choice: ");
    return s;
}

// The message column is chosen by the caller; the Enter prompt is at row 23, column 25.
FramedScreen messageScreen(int column, std::string_view message) {
    FramedScreen s = header();
    s.at(10, column, message).at(23, 25, "Press [ENTER] to Continue....");
    return s;
}

TEST(RecycleTool, MenuShowsItselfAgainOnOtherKeys) {
    test::TempGameDir game;
    test::writeToolGame(game, puzzles("R", 425), puzzles("B", 7));
    FakeConsole console;
    // The menu is redrawn for each key read, ignored keys included, giving four identical
    // snapshots.
    console.key('7').specialKey().key(Key::kEnter).key('x');

    // Exiting returns control to the menu program.
    EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");

    const std::string menu = menuScreen("   7", " 425").text();
    EXPECT_EQ(console.snapshots(), std::vector<std::string>(4, menu));
}

TEST(RecycleTool, MergeFillsTheRoomLeftAndNoMore) {
    struct Case {
        const char* name;
        int archived;
        bool merged;
    };
    // With 590 regular puzzles and a limit of 600 there is room for 10: an archive of 10 fits
    // exactly and 11 is refused.
    for (const Case& c : {Case{"exactly the room", 10, true}, Case{"one record too many", 11, false}}) {
        SCOPED_TRACE(c.name);
        test::TempGameDir game;
        test::writeToolGame(game, puzzles("R", 590), puzzles("B", 5));
        game.write("TIRZOQUE.OLD", puzzles("OLD", c.archived));
        const auto before = test::dirSnapshot(game.path());
        FakeConsole console;
        // Merge, dismiss the message with Enter, then exit: three snapshots, namely menu, message
        // and menu.
        console.key('1').key(Key::kEnter).key('X');

        EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");

        const auto& shots = console.snapshots();
        ASSERT_EQ(shots.size(), 3u);
        if (c.merged) {
            EXPECT_EQ(shots[1], messageScreen(19, "DATABASE MERGE SUCCESSFULLY COMPLETED!").text());
            // Archive records are appended after the existing ones, and the archive file is
            // deleted.
            EXPECT_EQ(game.read("TIRZO.DAT"), puzzles("R", 590) + puzzles("OLD", 10));
            EXPECT_FALSE(game.exists("TIRZOQUE.OLD"));
        } else {
            EXPECT_EQ(shots[1], messageScreen(19, "MERGE WOULD EXCEED DATABASE CAPACITY!!").text());
            // A refusal leaves every file byte for byte, the archive included.
            EXPECT_EQ(test::dirSnapshot(game.path()), before);
        }
        // The counts stay those of the start-up load.
        EXPECT_EQ(shots[2], menuScreen("   5", " 590").text());
    }
}

TEST(RecycleTool, ArchiveRecordsFollowTheFormerLastLineInArchiveOrder) {
    // Blank lines in the archive are not records; a text that must be quoted to read
    // back whole is written quoted; a text already in the database is added all the same.
    const std::string archive = "ZEBRA,Thing               \r\n\r\n\" LEADING, BLANK\",Event\r\nAPPLE,Thing\r\n";
    // The blank line is dropped, and the trailing spaces in ZEBRA's category are kept as they
    // were.
    const std::string added = "ZEBRA,Thing               \r\n\" LEADING, BLANK\",Event\r\nAPPLE,Thing\r\n";
    struct Case {
        const char* name;
        std::string database;
        std::string kept;  // after the records added
    };
    // Cases on the database's tail: a missing CRLF is supplied before the new records, and an
    // end-of-file mark (character 26), with anything after it, moves to after them.
    const Case cases[] = {
        {"last line ended", "APPLE,Thing\r\nPEAR,Place\r\n", ""},
        {"last line without its line end", "APPLE,Thing\r\nPEAR,Place", ""},
        {"end-of-file mark after the last line", "APPLE,Thing\r\nPEAR,Place\r\n\x1a", "\x1a"},
        {"end-of-file mark with old text after it", "APPLE,Thing\r\nPEAR,Place\x1aOLD NOTES\r\n", "\x1aOLD NOTES\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempGameDir game;
        test::writeToolGame(game, c.database, "");
        game.write("TIRZOQUE.OLD", archive);
        FakeConsole console;
        console.key('1').key(Key::kEnter).key('X');

        runTool(console, game);

        // Expected: the two old records each with a line end, then the archive records, then
        // whatever followed the mark.
        EXPECT_EQ(game.read("TIRZO.DAT"), "APPLE,Thing\r\nPEAR,Place\r\n" + added + c.kept);
        EXPECT_FALSE(game.exists("TIRZOQUE.OLD"));
    }
}

TEST(RecycleTool, BonusArchiveIsFoundWhateverTheCaseOfItsName) {
    test::TempGameDir game;
    test::writeToolGame(game, puzzles("R", 3), puzzles("B", 2));
    game.write("BONUSQUE.OLD", puzzles("USED", 2));
    FakeConsole console;
    console.key('2').key(Key::kEnter).key('X');

    runTool(console, game);

    EXPECT_EQ(game.read("BONUS.DAT"), puzzles("B", 2) + puzzles("USED", 2));
    EXPECT_EQ(game.read("TIRZO.DAT"), puzzles("R", 3));
    // The bonus archive is gone, and only the two databases and the control file remain.
    EXPECT_EQ(game.listing(), "BONUS.DAT\nPZLCNTL.DAT\nTIRZO.DAT\n");
    EXPECT_EQ(console.snapshots()[1], messageScreen(19, "DATABASE MERGE SUCCESSFULLY COMPLETED!").text());
}

TEST(RecycleTool, EmptyArchiveIsAcceptedAndDeleted) {
    test::TempGameDir game;
    test::writeToolGame(game, puzzles("R", 600), "");
    // A zero-length archive adds nothing but still counts as a successful merge and is removed.
    game.write("TIRZOQUE.OLD", "");
    FakeConsole console;
    console.key('1').key(Key::kEnter).key('X');

    runTool(console, game);

    EXPECT_EQ(game.read("TIRZO.DAT"), puzzles("R", 600));
    EXPECT_FALSE(game.exists("TIRZOQUE.OLD"));
    EXPECT_EQ(console.snapshots()[1], messageScreen(19, "DATABASE MERGE SUCCESSFULLY COMPLETED!").text());
}

TEST(RecycleTool, SecondMergeInOneRunFindsNoArchive) {
    test::TempGameDir game;
    test::writeToolGame(game, puzzles("R", 2), "");
    game.write("TIRZOQUE.OLD", puzzles("OLD", 2));
    FakeConsole console;
    // The first merge deletes the archive, so the second, seen in snapshot 3, finds none.
    console.key('1').key(Key::kEnter).key('1').key(Key::kEnter).key('X');

    runTool(console, game);

    EXPECT_EQ(game.read("TIRZO.DAT"), puzzles("R", 2) + puzzles("OLD", 2));
    const std::string second = test::bodyText(console.snapshots()[3]);
    EXPECT_NE(second.find("There is no TIRZOQUE.OLD to merge"), std::string::npos) << second;
}

TEST(RecycleTool, RefusedMergesChangeNoFile) {
    struct Case {
        const char* name;
        std::string regular, bonus, archiveName, archive;
        std::string keys;  // after any capacity message at start-up
        const char* shown;
    };
    // Refusals cover a missing archive, an archive whose last record has no category, puzzles
    // after an end-of-file mark, a database that ends mid-record, and a regular database over its
    // limit.
    const Case cases[] = {
        {"no archive", puzzles("R", 3), "", "", "", "1", "There is no TIRZOQUE.OLD to merge"},
        {"no bonus archive", puzzles("R", 3), "", "TIRZOQUE.OLD", puzzles("OLD", 1), "2",
         "There is no BONUSQUE.OLD to merge"},
        {"archive cut short", puzzles("R", 3), "", "TIRZOQUE.OLD", "A,Thing\r\nB\r\n", "1", "TIRZOQUE.OLD is damaged"},
        {"archive with puzzles after an end-of-file mark", puzzles("R", 3), "", "TIRZOQUE.OLD",
         "A,Thing\r\n\x1a\r\nB,Thing\r\n", "1",
         "TIRZOQUE.OLD has an end-of-file mark (character 26) on line 2 with puzzles after it"},
        {"database ends inside a record", "A,Thing\r\nB\r\n", "", "TIRZOQUE.OLD", puzzles("OLD", 1), "1",
         "TIRZO.DAT ends with a puzzle text that has no category"},
        {"bonus never loaded", puzzles("R", 601), "", "BONUSQUE.OLD", puzzles("OLD", 1), "\r2",
         "BONUS.DAT was not read at start-up because TIRZO.DAT holds more than 600 puzzles"},
        {"regular over its limit", puzzles("R", 601), "", "TIRZOQUE.OLD", "", "\r1",
         "MERGE WOULD EXCEED DATABASE CAPACITY!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempGameDir game;
        test::writeToolGame(game, c.regular, c.bonus);
        if (!c.archiveName.empty()) game.write(c.archiveName, c.archive);
        const auto before = test::dirSnapshot(game.path());
        FakeConsole console;
        console.keys(c.keys).key(Key::kEnter).key('X');

        EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");

        const auto& shots = console.snapshots();
        // The refusal message is the next-to-last snapshot, just before the menu redrawn after
        // Enter.
        const std::string shown = test::bodyText(shots[shots.size() - 2]);
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        EXPECT_EQ(test::dirSnapshot(game.path()), before);
    }
}

}  // namespace
}  // namespace pzl
