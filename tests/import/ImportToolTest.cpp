/*
 * Drives ImportTool in the test process through a FakeConsole fed with scripted keys and lines, on
 * a temporary game folder whose two databases the Game helper writes. Each wait for input leaves a
 * snapshot, which is compared with a screen built by toolScreen from the header, the clock and the
 * texts placed at given rows and columns. After run returns, the tests read TIRZO.DAT and
 * BONUS.DAT back to see what was appended or left alone. The cases cover appending and character
 * conversion, the length checks and where their messages stand, all or nothing on a bad record,
 * the 600-record room check, the navigation keys, import files that cannot be read, and a database
 * already over its limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "BoxText.h"
#include "FakeConsole.h"
#include "FramedScreen.h"
#include "ImportTool.h"
#include "Screen.h"
#include "TempGameDir.h"
#include "ToolScreen.h"

namespace pzl {
namespace {

using test::crlf;

// Carriage return, which these scripts send as the Enter key.
constexpr int kEnter = 13;
constexpr HeaderInfo kHeader{"1.1", "IMPORT PUZZLE FILES", 27};
// Exact text shown at row 10, column 12 after a successful import, on the same screen as the
// Continue prompt.
const std::string kSuccess = "FILE IMPORTED... Be Sure to Dupe Check the .DAT files";

struct Game {
    test::TempGameDir dir;
    // Puts `regular` in TIRZO.DAT and `bonus` in BONUS.DAT; the tests compare those files with the
    // same strings after a run.
    Game(const std::string& regular, const std::string& bonus) { test::writeToolGame(dir, regular, bonus); }
};

// Runs the tool on the bare frame the menu program leaves behind.
Outcome runImport(FakeConsole& console, const Game& game) {
    // The expected screens include the frame, so it must already be drawn before run starts, as
    // the menu program would have left it.
    drawFrame(console);
    return ImportTool(console, game.dir.dir()).run();
}

using Text = test::ScreenText;
// The tool's screen after `seconds` of pauses: frame, header, clock and the given texts.
std::string screenWith(std::initializer_list<Text> texts, int seconds = 0) {
    return test::toolScreen(kHeader, texts, seconds);
}
// Counts come already padded to four characters, such as "   1", because the menu shows them
// right-aligned.
std::string menuScreen(const char* bonusCount, const char* regularCount, int seconds = 0) {
    return screenWith({{7, 13, std::string("Bonus  Puzzles:") + bonusCount},
                       {7, 45, std::string("Regular Puzzles:") + regularCount},
                       {10, 25, "(1) Import a Puzzle File"},
                       {12, 25, "(X) Exit"},
                       {18, 27, "Enter Your Choice: "}},
                      seconds);
}
const Text kContinue{23, 25, "Press [ENTER] to Continue...."};

// The first screen at a wait for input that shows the text.
std::string shownWith(const FakeConsole& console, std::string_view text) {
    // Snapshots are searched in the order they were taken, so the first screen that shows the text
    // is the one returned.
    for (const std::string& s : console.snapshots())
        if (s.find(text) != std::string::npos) return s;
    // ADD_FAILURE does not stop the test; the empty result then also fails the caller's
    // comparison.
    ADD_FAILURE() << "never shown: " << text;
    return {};
}

TEST(Import, AppendsTheRecordsWithUpperCasedTextsAndReturnsToTheMenu) {
    const std::string regular = "OLD PUZZLE,Thing               \r\n";
    const std::string bonus = "BONUS ONE,Event\r\n";
    Game game(regular, bonus);
    // A blank line, a quoted item with a comma and a leading blank, a category with the
    // trailing blanks of the category table, and no line end at the very end.
    game.dir.write("new.txt",
                   "HELLO WORLD,Phrase\r\nhello world,phrase\r\n\r\n\" LEADING, COMMA\",Place\r\n"
                   "Table Manners,Thing               ");
    FakeConsole console;
    // 1 opens the import, r picks the regular database, the file name is typed, Enter leaves the
    // Continue prompt and x exits; that makes the five snapshots below.
    console.keys("1r").line("new.txt").key(kEnter).key('x');

    EXPECT_EQ(runImport(console, game).nextProgram, "PZLMAINT");
    // Only the puzzle text is upper-cased ("phrase" keeps its case). The blank line is skipped,
    // the quoted item keeps its quotes and leading blank, the category keeps its trailing blanks,
    // and the last record gains its CRLF. The repeated HELLO WORLD is added twice, with no
    // duplicate check.
    EXPECT_EQ(game.dir.read("TIRZO.DAT"),
              regular + crlf({"HELLO WORLD,Phrase", "HELLO WORLD,phrase", "\" LEADING, COMMA\",Place",
                              "TABLE MANNERS,Thing               "}));
    EXPECT_EQ(game.dir.read("BONUS.DAT"), bonus);

    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_EQ(shots[0], menuScreen("   1", "   1"));
    EXPECT_EQ(shots[1], screenWith({{18, 11, "IMPORT: (B)onus Puzzle, (R)egular Puzzle or [ENTER] to Quit"}}));
    EXPECT_EQ(shots[2], screenWith({{18, 12, "Enter Filename to Import: "}}));
    EXPECT_EQ(shots[3], screenWith({{10, 12, kSuccess}, kContinue}));
    // The regular count goes from 1 to 5: the one old record plus the four imported.
    EXPECT_EQ(shots[4], menuScreen("   1", "   5"));
}

TEST(Import, AUtf8FileIsStoredInCodePage437LikeTypedText) {
    Game game("", "");
    game.dir.write("utf8.txt", "\xEF\xBB\xBFna\xC3\xAFve caf\xC3\xA9,\xC3\x89v\xC3\xA9nement\r\n");
    FakeConsole console;
    console.keys("1r").line("utf8.txt").key(kEnter).key('x');
    runImport(console, game);
    // The three-byte mark at the start is dropped and each two-byte UTF-8 letter becomes a single
    // code page 437 byte; as with typed text, the puzzle is upper-cased while the category keeps
    // its case.
    EXPECT_EQ(game.dir.read("TIRZO.DAT"), "NA\x8BVE CAF\x82,\x90v\x82nement\r\n");
}

TEST(Import, ALongFileNameIsTakenWholeAndItsEchoStaysInsideTheBox) {
    Game game("", "");
    // Folder and file name together run well past what the prompt row can show after "Enter
    // Filename to Import: ", yet the whole path must still be opened.
    const std::string folder = "a-folder-with-a-rather-long-name", name = folder + "/and-a-long-file-name-too.txt";
    std::filesystem::create_directory(game.dir.path() / folder);
    game.dir.write(name, "FAR AWAY PUZZLE,Thing\r\n");
    FakeConsole console;
    console.keys("1r").line(name).key(kEnter).key('x');
    runImport(console, game);
    EXPECT_EQ(game.dir.read("TIRZO.DAT"), "FAR AWAY PUZZLE,Thing\r\n");
    // Read at the Continue prompt: the echo's end, and the box's right side untouched.
    const std::string atContinue = console.snapshots().at(3);
    // At the Continue prompt, row 18 must hold 8 blanks, the box's side, 62 blanks and the other
    // side: the long echo left nothing behind and wrote nothing over the right side.
    EXPECT_EQ(test::screenTextRow(atContinue, 18),
              test::screenRow(std::string(8, ' ') + "\xBA" + std::string(62, ' ') + "\xBA"));
    EXPECT_EQ(console.snapshots().back(), menuScreen("   0", "   1"));
}

TEST(Import, LengthBoundsAndWhereTheErrorMessageStands) {
    // The cases trace the bounds: a puzzle text of 5 to 35 characters passes (FIVE5 and a35 pass,
    // FOUR and a36 fail), and so does a category of 3 to 20 (Abc and c20 pass, Ab and c21 fail).
    const std::string a35(35, 'A'), a36(36, 'A'), c20(20, 'c'), c21(21, 'c'), a70(70, 'A');
    const char* puzzleMessage = ">>ERROR<< Puzzle Too Long(Max=35)";
    const char* categoryMessage = ">>ERROR<< Category Too Long(Max=20)";
    struct Case {
        std::string text, category;
        int messageRow;  // 0: the record imports
        const char* message;
    };
    // The label "  Puzzle: " at column 7 puts the text's first character at column 17. TRE covers
    // 17 to 19, so the message starts right after it at column 20 on row 7, while FOUR reaches
    // column 20 and pushes it down to row 8. The category follows the same rule: Ab ends at 18
    // (row 10) and c21 ends at 37 (row 11).
    const Case cases[] =
        {
            {"FIVE5", "Thing", 0, nullptr},       {a35, "Thing", 0, nullptr},
            {"HELLO", "Abc", 0, nullptr},         {"HELLO", c20, 0, nullptr},
            {"FOUR", "Thing", 8, puzzleMessage},  // ends at column 20: the message goes below
            {"TRE", "Thing", 7, puzzleMessage},   // ends at column 19: the message follows it
            {"", "Thing", 7, puzzleMessage},      {a36, "Thing", 8, puzzleMessage},
            {"HELLO", "Ab", 10, categoryMessage}, {"HELLO", c21, 11, categoryMessage},
            {"FOUR", "Ab", 10, categoryMessage},  // wrong in both: only the category is reported
            {a70, "Thing", 8, puzzleMessage},     // cut to stay inside the frame
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + "," + c.category);
        const std::string regular = "OLD PUZZLE,Thing\r\n";
        Game game(regular, "");
        // With a good first record, refusing the second also shows that the first was not written.
        game.dir.write("one.txt", crlf({"GOOD PUZZLE,Event", c.text + "," + c.category}));
        FakeConsole console;
        console.keys("1R").line("one.txt").key(kEnter).key('X');
        runImport(console, game);

        if (c.messageRow == 0) {
            EXPECT_EQ(game.dir.read("TIRZO.DAT"), regular + crlf({"GOOD PUZZLE,Event", c.text + "," + c.category}));
            continue;
        }
        EXPECT_EQ(game.dir.read("TIRZO.DAT"), regular);
        // Texts over 56 characters are shown as their first 53 plus "...", so a70 appears as 56
        // characters.
        const std::string shownText = c.text.size() > 56 ? c.text.substr(0, 53) + "..." : c.text;
        EXPECT_EQ(shownWith(console, "PLEASE CORRECT"), screenWith({{7, 7, "  Puzzle: " + shownText},
                                                                    {10, 7, "Category: " + c.category},
                                                                    {c.messageRow, 20, c.message},
                                                                    {13, 20, "PLEASE CORRECT AND TRY AGAIN!"},
                                                                    kContinue}));
        // After Enter, the menu shows the counts from before the import: no bonus, one regular.
        EXPECT_EQ(console.snapshots().back(), menuScreen("   0", "   1"));
    }
}

TEST(Import, AWrongRecordAfterGoodOnesChangesNothingAndACorrectedFileThenImports) {
    const std::string regular = test::puzzles("OLD ", 3, test::kThingSlot);
    Game game(regular, "");
    // BAD has only three characters and fails the length check. It comes after two good records
    // and before a fourth.
    game.dir.write("bad.txt", crlf({"FIRST GOOD,Thing", "SECOND GOOD,Thing", "BAD,Thing", "LAST GOOD,Thing"}));
    game.dir.write("good.txt", crlf({"FIRST GOOD,Thing", "SECOND GOOD,Thing", "NOW GOOD,Thing"}));
    FakeConsole console;
    // Two rounds in one run: the failing file, then the corrected one, each ended by Enter at the
    // Continue prompt.
    console.keys("1r").line("bad.txt").key(kEnter).keys("1r").line("good.txt").key(kEnter).key('X');
    runImport(console, game);

    EXPECT_EQ(game.dir.read("TIRZO.DAT"), regular + crlf({"FIRST GOOD,Thing", "SECOND GOOD,Thing", "NOW GOOD,Thing"}));
    // The menu between the two imports still shows the count from before.
    const auto& shots = console.snapshots();
    // Nine screens: menu, kind prompt, file prompt and result, once for each file, then the final
    // menu.
    ASSERT_EQ(shots.size(), 9u);
    // BAD ends before column 20, so the message follows it directly on the same row.
    EXPECT_NE(shots[3].find("BAD>>ERROR<< Puzzle Too Long(Max=35)"), std::string::npos);
    EXPECT_EQ(shots[4], menuScreen("   0", "   3"));
    EXPECT_EQ(shots[8], menuScreen("   0", "   6"));
}

TEST(Import, RoomTestAgainstTheLimit) {
    struct Case {
        int held, imported;
        bool fits;
    };
    // The limit is 600: 590 + 10 reaches it exactly and fits, 590 + 11 is one over, and an empty
    // import into a full database still fits.
    for (const Case c : {Case{590, 10, true}, Case{590, 11, false}, Case{600, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.imported));
        const std::string regular = test::puzzles("OLD ", c.held, test::kThingSlot);
        Game game(regular, "");
        game.dir.write("more.txt", test::puzzles("NEW ", c.imported, test::kThingSlot));
        FakeConsole console;
        console.keys("1r").line("more.txt").key(kEnter).key('X');
        runImport(console, game);

        if (c.fits) {
            EXPECT_EQ(game.dir.read("TIRZO.DAT"), regular + test::puzzles("NEW ", c.imported, test::kThingSlot));
            EXPECT_EQ(console.snapshots()[3], screenWith({{10, 12, kSuccess}, kContinue}));
            continue;
        }
        EXPECT_EQ(game.dir.read("TIRZO.DAT"), regular);
        // The open-record figure is the limit minus the held count, 600 - 590 = 10, shown against
        // the 11 records in the file.
        EXPECT_EQ(console.snapshots()[3], screenWith({{7, 22, "Maximum Capacity  of Database: 600 "},
                                                      {8, 22, "Number of Puzzles in Database: 590 "},
                                                      {9, 22, "     Open Records in Database: 10 "},
                                                      {10, 22, "Number Puzzles in Import File: 11 "},
                                                      {13, 23, "NOT ENOUGH SPACE FOR IMPORT FILE!"},
                                                      kContinue}));
    }
}

TEST(Import, TwoImportsInOneRunRegularThenBonus) {
    Game game("", "");
    game.dir.write("regular.txt", crlf({"REGULAR PUZZLE,Thing"}));
    game.dir.write("bonus.txt", crlf({"BONUS PUZZLE,Event", "ANOTHER BONUS,Event"}));
    FakeConsole console;
    console.keys("1r").line("regular.txt").key(kEnter).keys("1b").line("bonus.txt").key(kEnter).key('X');
    runImport(console, game);

    EXPECT_EQ(game.dir.read("TIRZO.DAT"), crlf({"REGULAR PUZZLE,Thing"}));
    EXPECT_EQ(game.dir.read("BONUS.DAT"), crlf({"BONUS PUZZLE,Event", "ANOTHER BONUS,Event"}));
    EXPECT_EQ(console.snapshots().back(), menuScreen("   2", "   1"));
}

TEST(Import, EnterAndAnEmptyFileNameGoBack) {
    Game game("OLD PUZZLE,Thing\r\n", "");
    FakeConsole console;
    // Other keys repeat the kind prompt; Enter there leaves for the menu; an empty file
    // name returns to the kind prompt.
    console.key('1').key('q').specialKey().key(kEnter).keys("1R").line("").key(kEnter).key('X');
    // Screens in order: the menu; the kind prompt after 1, again after q and again after the
    // special key; the menu after Enter; the kind prompt after 1; the file prompt after R, which
    // works like r; the kind prompt after the empty name; the menu after Enter. Exiting with X
    // adds no screen.
    runImport(console, game);

    const std::string menu = menuScreen("   0", "   1");
    const std::string kindPrompt =
        screenWith({{18, 11, "IMPORT: (B)onus Puzzle, (R)egular Puzzle or [ENTER] to Quit"}});
    const std::vector<std::string> expected = {menu,
                                               kindPrompt,
                                               kindPrompt,
                                               kindPrompt,
                                               menu,
                                               kindPrompt,
                                               screenWith({{18, 12, "Enter Filename to Import: "}}),
                                               kindPrompt,
                                               menu};
    EXPECT_EQ(console.snapshots(), expected);
    EXPECT_EQ(game.dir.read("TIRZO.DAT"), "OLD PUZZLE,Thing\r\n");
}

TEST(Import, AFileThatCannotBeReadOrEndsInsideARecordIsRefusedClearly) {
    using Make = std::function<void(const test::TempGameDir&, const std::string&)>;
    // Wraps fixed bytes into a maker that writes them under the case's file name.
    auto content = [](std::string bytes) -> Make {
        return [bytes](const test::TempGameDir& dir, const std::string& name) { dir.write(name, bytes); };
    };
    struct Case {
        std::string name;
        Make make;  // nothing: no such file
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"missing.txt", {}, {"missing.txt", "No such file", "Nothing was imported"}},
        {"cut.txt",
         content("GOOD PUZZLE,Thing\r\nLONELY PUZZLE\r\n"),
         {"cut.txt", "ends in the middle of record 2", "LONELY PUZZLE", "Nothing was imported"}},
        {"greek.txt",
         content("\xEF\xBB\xBFGOOD PUZZLE,Thing\r\nNA\xC3\xAFVE,Thing\r\n\xCE\xB1\xCF\x89,Thing\r\n"),
         {"greek.txt", "on line 3 the character U+03C9", "Nothing was imported"}},
        {"marked.txt",
         content("GOOD PUZZLE,Thing\r\nNEXT PUZZLE,Thing\x1aLATE PUZZLE,Thing\r\n"),
         {"marked.txt", "end-of-file mark (character 26) on line 2", "Nothing was imported"}},
        // What is not a regular file is never read: a pipe would wait for ever, a device
        // never end.
        {"pipe.txt",
         [](const test::TempGameDir& dir, const std::string& name) { ::mkfifo((dir.path() / name).c_str(), 0600); },
         {"pipe.txt", "it is a pipe", "Nothing was imported"}},
        {"/dev/zero", {}, {"zero in /dev", "a character device", "Nothing was imported"}},
        {"folder",
         [](const test::TempGameDir& dir, const std::string& name) {
             std::filesystem::create_directory(dir.path() / name);
         },
         {"folder", "it is a folder", "Nothing was imported"}},
        {"huge.txt",
         [](const test::TempGameDir& dir, const std::string& name) {
             // The comma expression first writes an empty file, then grows it to 17 << 20 =
             // 17,825,792 bytes, just over the 16 MB the message names.
             std::filesystem::resize_file((dir.write(name, ""), dir.path() / name), std::uintmax_t{17} << 20);
         },
         {"huge.txt", "larger than 16 MB", "Nothing was imported"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game("OLD PUZZLE,Thing\r\n", "");
        if (c.make) c.make(game.dir, c.name);
        FakeConsole console;
        console.keys("1r").line(c.name).key(kEnter).key('X');
        runImport(console, game);

        // Snapshot 3 comes after the menu, the kind prompt and the file prompt: it is the refusal
        // with its Continue prompt.
        std::string shown = console.snapshots().at(3);
        // The message may be wrapped over several rows: read it as words on one line.
        std::string words;
        // Each snapshot row takes 81 characters, and for rows 7 to 14 the 66 characters from
        // offset 7 are read. Blanks are kept only one at a time and never at the start, so
        // "Nothing" at the end of one row and "was" at the start of the next join as "Nothing
        // was".
        for (int r = 7; r <= 14; ++r)
            for (char ch : shown.substr(static_cast<std::size_t>(r - 1) * 81 + 7, 66))
                if (ch != ' ' || (!words.empty() && words.back() != ' ')) words += ch;
        for (const std::string& part : c.told) EXPECT_NE(words.find(part), std::string::npos) << words;
        EXPECT_NE(shown.find("Press [ENTER] to Continue...."), std::string::npos);
        EXPECT_EQ(console.snapshots().back(), menuScreen("   0", "   1"));
        EXPECT_EQ(game.dir.read("TIRZO.DAT"), "OLD PUZZLE,Thing\r\n");
    }
}

// 601 records are one over the limit, so the tool opens with a capacity message. The first Enter
// dismisses it, and its pause moves the clock on by 3 seconds for every screen after it.
TEST(Import, AfterTheRegularDatabaseOverflowedNothingIsWritten) {
    const std::string regular = test::puzzles("OLD ", 601, test::kThingSlot);
    Game game(regular, "BONUS ONE,Event\r\n");
    game.dir.write("one.txt", crlf({"NEW PUZZLE,Thing"}));
    FakeConsole console;
    // Enter dismisses the capacity message; 1 and b ask for a bonus import, which is refused, and
    // Enter clears that refusal; then a regular import is tried with one.txt and fails for room.
    console.key(kEnter).keys("1b").key(kEnter).keys("1r").line("one.txt").key(kEnter).key('X');
    runImport(console, game);

    EXPECT_EQ(game.dir.read("TIRZO.DAT"), regular);
    EXPECT_EQ(game.dir.read("BONUS.DAT"), "BONUS ONE,Event\r\n");
    const auto& shots = console.snapshots();
    // Nine screens: capacity message, menu, kind prompt, bonus refusal, menu, kind prompt, file
    // prompt, room refusal, menu. The menu shows a bonus count of 0 although BONUS.DAT holds a
    // record.
    ASSERT_EQ(shots.size(), 9u);
    // The capacity message paused the clock on by 3 seconds.
    EXPECT_EQ(shots[1], menuScreen("   0", " 601", 3));
    // The bonus database was never read: it is refused before a file is asked for.
    EXPECT_NE(shots[3].find("BONUS.DAT was not read"), std::string::npos) << shots[3];
    // Open records is 600 - 601 = -1, printed with no blank before the minus sign, where a
    // positive figure has one.
    EXPECT_EQ(shots[7], screenWith({{7, 22, "Maximum Capacity  of Database: 600 "},
                                    {8, 22, "Number of Puzzles in Database: 601 "},
                                    {9, 22, "     Open Records in Database:-1 "},
                                    {10, 22, "Number Puzzles in Import File: 1 "},
                                    {13, 23, "NOT ENOUGH SPACE FOR IMPORT FILE!"},
                                    kContinue},
                                   3));
}

}  // namespace
}  // namespace pzl
