/*
 * Drives DuplicateCheckTool through a FakeConsole over a temporary game and compares each recorded
 * screen snapshot with one built from the tool's header, the clock and placed texts. Keys are
 * queued in the order the dialogue asks for them: a menu choice, ENTER or ESC after each page of
 * the listing, the answer to the deletion question, then X to leave. The tests also check what the
 * databases hold afterwards and the pauses taken, so they cover both the screens and the rewrite
 * of TIRZO.DAT or BONUS.DAT.
 */
#include <gtest/gtest.h>

#include "BoxText.h"
#include "DuplicateCheckTool.h"
#include "FakeConsole.h"
#include "FramedScreen.h"
#include "Screen.h"
#include "TempGameDir.h"
#include "ToolScreen.h"

namespace pzl {
namespace {

using test::crlf;

constexpr int kEnter = 13, kEscape = 27;
constexpr HeaderInfo kHeader{"1.0", "CHECK DATABASES FOR DUPLICATES", 24};
const std::string kQuestion = "Shall I Delete the Duplicates Automatically? <Y/n>: ";

struct Game {
    test::TempGameDir dir;
    // The optional third argument is the duplicate limit written into the game's settings; the
    // default " 100" is far above any count used here.
    Game(const std::string& regular, const std::string& bonus, const char* duplicateLimit = " 100") {
        test::writeToolGame(dir, regular, bonus, duplicateLimit);
    }
};

// The frame is drawn first, as the tool expects to start inside it.
Outcome runCheck(FakeConsole& console, const Game& game) {
    drawFrame(console);
    return DuplicateCheckTool(console, game.dir.dir()).run();
}

using Text = test::ScreenText;
// The tool's screen after `seconds` of pauses: frame, header, clock and the given texts.
std::string screenWith(int seconds, std::initializer_list<Text> texts) {
    return test::toolScreen(kHeader, texts, seconds);
}
// The counts are passed as the screen shows them, right-aligned in four columns, for example "
// 3".
std::string menuScreen(int seconds, const char* bonusCount, const char* regularCount) {
    return screenWith(seconds, {{7, 13, std::string("Bonus  Puzzles:") + bonusCount},
                                {7, 45, std::string("Regular Puzzles:") + regularCount},
                                {9, 20, "(1) Check For REGULAR Puzzle Duplicates"},
                                {10, 20, "(2) Check For  BONUS  Puzzle Duplicates"},
                                {12, 20, "(X) Exit"},
                                {18, 27, "Enter Your Choice: "}});
}
const Text kContinue{23, 25, "Press [ENTER] to Continue...."};

// The listing of a screen: the texts of rows 7 to 14 from column 18, blank rows left out.
std::vector<std::string> listing(const std::string& screen) {
    std::vector<std::string> texts;
    for (int r = 7; r <= 14; ++r) {
        // Each screen row is 81 characters, counting the line end, so row r starts at (r - 1) *
        // 81; the offset 17 is column 18, where the listing begins, and 45 characters are taken.
        std::string text = screen.substr(static_cast<std::size_t>(r - 1) * 81 + 17, 45);
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) texts.push_back(text);
    }
    return texts;
}

TEST(DuplicateCheck, ListsTheDuplicateAndDeletesTheEarlierRecord) {
    const std::string regular = crlf({"HIDDEN TREASURE,Thing", "OTHER PUZZLE,Place", "HIDDEN TREASURE,Event"});
    Game game(regular, "BONUS ONE,Event\r\n");
    FakeConsole console;
    // Keys in order: choose the regular database, ENTER past the listing, y to delete, x to exit;
    // run() then names PZLMAINT as the next program.
    console.key('1').key(kEnter).key('y').key('x');
    EXPECT_EQ(runCheck(console, game).nextProgram, "PZLMAINT");

    // Of the two HIDDEN TREASURE records, the earlier one (Thing) goes and the later one (Event)
    // stays.
    EXPECT_EQ(game.dir.read("TIRZO.DAT"), crlf({"OTHER PUZZLE,Place", "HIDDEN TREASURE,Event"}));
    EXPECT_EQ(game.dir.read("BONUS.DAT"), "BONUS ONE,Event\r\n");
    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0], menuScreen(0, "   1", "   3"));
    EXPECT_EQ(shots[1], screenWith(1, {{7, 18, "HIDDEN TREASURE"}, {18, 27, "Checking Puzzle #  3 "}, kContinue}));
    EXPECT_EQ(shots[2], screenWith(1, {{18, 14, kQuestion}}));
    // The counts stay those of the start-up.
    EXPECT_EQ(shots[3], menuScreen(1, "   1", "   3"));
    EXPECT_EQ(console.pauses(), std::vector<int>{1});
}

TEST(DuplicateCheck, WhatIsListedAndWhatRemains) {
    struct Case {
        const char* name;
        std::string database;
        std::vector<std::string> listed;
        std::string after;
    };
    // Each case lists every text once per surplus copy, in character-code order, so upper case
    // comes before lower case, and shows what the rewrite leaves.
    const Case cases[] = {
        {"three copies: the last stays",
         crlf({"SAME,One", "OTHER,Two", "SAME,Three", "SAME,Four"}),
         {"SAME", "SAME"},
         crlf({"OTHER,Two", "SAME,Four"})},
        {"four copies: two stay",
         crlf({"SAME,One", "SAME,Two", "SAME,Three", "SAME,Four"}),
         {"SAME", "SAME"},
         crlf({"SAME,Three", "SAME,Four"})},
        {"listed by character code",
         crlf({"apple,a", "ZEBRA,b", "APPLE,c", "apple,d", "APPLE,e", "ZEBRA,f"}),
         {"APPLE", "ZEBRA", "apple"},
         crlf({"apple,d", "APPLE,e", "ZEBRA,f"})},
        {"an empty text is dropped by the rewrite",
         crlf({"KEEP ME,Thing", ",Lost", "TWICE,One", "TWICE,Two"}),
         {"TWICE"},
         crlf({"KEEP ME,Thing", "TWICE,Two"})},
        {"an item that needs quotes keeps them",
         crlf({"\"ONE, TWO\",Phrase", "\"ONE, TWO\",Phrase"}),
         {"ONE, TWO"},
         crlf({"\"ONE, TWO\",Phrase"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(c.database, "");
        FakeConsole console;
        // The second ENTER answers the deletion question, which counts as yes.
        console.key('1').key(kEnter).key(kEnter).key('X');
        runCheck(console, game);
        EXPECT_EQ(listing(console.snapshots().at(1)), c.listed);
        EXPECT_EQ(game.dir.read("TIRZO.DAT"), c.after);
    }
}

TEST(DuplicateCheck, NoDuplicateFoundGoesBackToTheMenuWithoutWriting) {
    struct Case {
        const char* name;
        std::string database;
        const char* lastChecked;
        const char* count;
    };
    // With no duplicate the listing is empty, and "Checking Puzzle #" shows the last record
    // checked, or nothing at all for an empty database.
    const Case cases[] = {
        {"empty", "", "", "   0"},
        {"one puzzle", crlf({"ONLY ONE,Thing"}), " 1 ", "   1"},
        {"case and length differ", crlf({"ABCD,Thing", "abc,Thing", "ABC,Thing", "ABC ,Thing"}), " 4 ", "   4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(c.database, "");
        FakeConsole console;
        // ESC leaves the listing page for the menu; no question is asked, and the file is not
        // rewritten.
        console.key('1').key(kEscape).key('X');
        runCheck(console, game);

        const auto& shots = console.snapshots();
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_EQ(shots[1], screenWith(1, {{18, 27, std::string("Checking Puzzle # ") + c.lastChecked}, kContinue}));
        EXPECT_EQ(shots[2], menuScreen(1, "   0", c.count));
        EXPECT_EQ(game.dir.read("TIRZO.DAT"), c.database);
    }
}

TEST(DuplicateCheck, NineDuplicatesArePagedAfterEight) {
    std::string database;
    for (int i = 1; i <= 9; ++i) database += crlf({"DUPLICATE " + std::to_string(i) + ",First"});
    for (int i = 1; i <= 9; ++i) database += crlf({"DUPLICATE " + std::to_string(i) + ",Second"});
    Game game(database, "");
    FakeConsole console;
    // One ENTER for each of the two listing pages, then y.
    console.key('1').key(kEnter).key(kEnter).key('y').key('X');
    runCheck(console, game);

    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_EQ(shots[1], screenWith(1, {{7, 18, "DUPLICATE 1"},
                                       {8, 18, "DUPLICATE 2"},
                                       {9, 18, "DUPLICATE 3"},
                                       {10, 18, "DUPLICATE 4"},
                                       {11, 18, "DUPLICATE 5"},
                                       {12, 18, "DUPLICATE 6"},
                                       {13, 18, "DUPLICATE 7"},
                                       {14, 18, "DUPLICATE 8"},
                                       {18, 27, "Checking Puzzle #  17 "},
                                       kContinue}));
    // The ninth duplicate goes onto a second page, because a page holds rows 7 to 14, eight
    // entries.
    EXPECT_EQ(shots[2], screenWith(1, {{7, 18, "DUPLICATE 9"}, {18, 27, "Checking Puzzle #  17 "}, kContinue}));
    std::string after;
    for (int i = 1; i <= 9; ++i) after += crlf({"DUPLICATE " + std::to_string(i) + ",Second"});
    EXPECT_EQ(game.dir.read("TIRZO.DAT"), after);
}

TEST(DuplicateCheck, OnlyEnterOrYDeletes) {
    struct Case {
        int key;
        bool special;
        bool deletes;
    };
    const std::string bonus = crlf({"TWICE,One", "TWICE,Two"});
    // ENTER, Y and y delete; N, ESC and a special key such as a function key keep the file as it
    // is.
    for (const Case c : {Case{kEnter, false, true}, Case{'Y', false, true}, Case{'y', false, true},
                         Case{'N', false, false}, Case{kEscape, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(c.key);
        Game game("", bonus);
        FakeConsole console;
        console.key('2').key(kEnter);
        if (c.special)
            console.specialKey();
        else
            console.key(c.key);
        console.key('X');
        runCheck(console, game);
        EXPECT_EQ(game.dir.read("BONUS.DAT"), c.deletes ? crlf({"TWICE,Two"}) : bonus);
        // After either answer the menu returns with the counts read at start-up: two bonus, no
        // regular.
        EXPECT_EQ(console.snapshots().back(), menuScreen(1, "   2", "   0"));
    }
}

TEST(DuplicateCheck, EveryDuplicateIsDeletedEvenPastTheDuplicateLimit) {
    const std::string regular = crlf({"ONE,a", "TWO,a", "THREE,a", "ONE,b", "TWO,b", "THREE,b"});
    // A duplicate limit of " 2" with three duplicated texts checks that the limit caps neither the
    // listing nor the deletion.
    Game game(regular, "", " 2");
    FakeConsole console;
    console.key('1').key(kEnter).key('y').key('X');
    runCheck(console, game);
    EXPECT_EQ(listing(console.snapshots().at(1)), (std::vector<std::string>{"ONE", "THREE", "TWO"}));
    EXPECT_EQ(game.dir.read("TIRZO.DAT"), crlf({"ONE,b", "TWO,b", "THREE,b"}));
}

TEST(DuplicateCheck, ADatabaseNotLoadedWholeIsNotChecked) {
    std::string regular;
    for (int i = 1; i <= 601; ++i) regular += crlf({"SAME,Thing"});
    const std::string bonus = crlf({"TWICE,One", "TWICE,Two"});
    Game game(regular, bonus);
    FakeConsole console;
    // The first ENTER acknowledges the start-up message about the 601 regular records; the next
    // two pairs choose each database and acknowledge its refusal.
    console.key(kEnter).key('1').key(kEnter).key('2').key(kEnter).key('X');
    runCheck(console, game);

    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 6u);
    // The menu shows the regular count as read, 601, and 0 bonus, since the bonus load was
    // skipped; the clock shows 3 after the overflow pause.
    EXPECT_EQ(shots[1], menuScreen(3, "   0", " 601"));
    EXPECT_NE(test::bodyText(shots[2]).find("TIRZO.DAT holds more than 600 puzzles and was not loaded whole"),
              std::string::npos)
        << shots[2];
    EXPECT_NE(shots[4].find("BONUS.DAT was not read"), std::string::npos) << shots[4];
    EXPECT_EQ(console.pauses(), std::vector<int>{3});
    // Both databases are left byte for byte as written, since neither was loaded whole.
    EXPECT_EQ(game.dir.read("TIRZO.DAT"), regular);
    EXPECT_EQ(game.dir.read("BONUS.DAT"), bonus);
}

}  // namespace
}  // namespace pzl
