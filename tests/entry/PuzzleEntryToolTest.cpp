/*
 * Drives the interactive puzzle entry through a scripted console and checks the screens it draws,
 * the pauses it makes and the database files it leaves behind. Each test builds an EntryGame,
 * optionally with caps and with regular and bonus database contents. It queues keys and lines on
 * game.console, calls run or runUntilScriptEnds, and then inspects snapshots, pauseScreens, pauses
 * and game.files. FileFaults makes file operations fail or act from a given operation on, and is
 * cleared after the run so that no later test inherits the fault. The helpers below rebuild
 * expected rows from data rather than spelling out every blank.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <cstdio>

#include "EntryGame.h"
#include "FileFaults.h"
#include "FramedScreen.h"
#include "PuzzleDatabase.h"
#include "Terminal.h"

namespace pzl {
namespace {

using test::box;
using test::crlf;
using test::EntryGame;
using test::expectedLowerRows;
using test::lowerRows;
using test::padded;
using test::screenRow;
using test::screenTextRow;

// Twelve blanks lead the menu's count row, ahead of the two further blanks before the bonus label.
const std::string kBlank12(12, ' ');

// The category list as the entry shows it on rows 11 to 20, written here with printf.
std::map<int, std::string> categoryListRows(const CategoryTable& table) {
    std::map<int, std::string> rows;
    // Ten rows of three columns cover all 30 slots: row i shows slots 3i+1 to 3i+3, so i=0 gives
    // (1), (2) and (3) on screen row 11, and i=9 gives (28), (29) and (30) on row 20; table.slots
    // is zero-based while the shown numbers start at 1.
    for (int i = 0; i < 10; ++i) {
        char text[100];
        // %2d pads one-digit numbers with a blank, so "( 1)" lines up with "(10)". The names are
        // printed as stored, and their 20-character padding sets the column widths: a row of three
        // padded names comes to 5+20+2+5+20+2+5+20 = 79 characters, well inside the buffer.
        std::snprintf(text, sizeof text, "(%2d) %s  (%2d) %s  (%2d) %s", 3 * i + 1, table.slots[3 * i].c_str(),
                      3 * i + 2, table.slots[3 * i + 1].c_str(), 3 * i + 3, table.slots[3 * i + 2].c_str());
        rows[11 + i] = text;
    }
    return rows;
}

// Callers pass the count fields already formatted as the screen shows them, e.g. " 1 " for one
// bonus puzzle and "   2" for two regular ones; 13 blanks separate the two labels.
std::string menuCountsRow(std::string_view bonus, std::string_view regular) {
    return kBlank12 + "  BONUS Puzzles:" + std::string(bonus) + std::string(13, ' ') +
           "Regular Puzzles:" + std::string(regular);
}

TEST(PuzzleEntry, StartsOnTheHeaderAndShowsItsMenu) {
    // Two regular puzzles and one bonus puzzle, which the count row shows as "   2" and " 1 ".
    EntryGame game({}, crlf({"ONE PUZZLE,Thing", "TWO PUZZLES,Thing"}), crlf({"BONUS ONE,Thing"}));
    // '9' is no menu choice and specialKey is a function key, so each only redraws the menu; a
    // lower-case 'x' still exits and hands over to PZLMAINT.
    game.console.key('9').specialKey().key('x');
    EXPECT_EQ(game.run().nextProgram, "PZLMAINT");

    // The first snapshot is the menu as drawn before any key is read.
    const std::string menu = game.console.snapshots().front();
    EXPECT_EQ(screenTextRow(menu, 1),
              screenRow(box("     ╔═════════╦") + box(test::rep("═", 45)) + box("╦════════════╗")));
    EXPECT_EQ(screenTextRow(menu, 2),
              screenRow(box("     ║         ║") + std::string(45, ' ') + box("║ 12-12-2026 ║")));
    EXPECT_EQ(screenTextRow(menu, 3), screenRow(box("     ║  v 1.2  ║") + "         ADD PUZZLES TO DATABASES" +
                                                std::string(12, ' ') + box("║            ║")));
    EXPECT_EQ(screenTextRow(menu, 4),
              screenRow(box("     ║         ║") + std::string(45, ' ') + box("║  09:30:02  ║")));
    EXPECT_EQ(screenTextRow(menu, 5),
              screenRow(box("     ╠═════════╩") + box(test::rep("═", 45)) + box("╩════════════╣")));
    EXPECT_EQ(lowerRows(menu), expectedLowerRows({
                                   {7, menuCountsRow(" 1 ", "   2")},
                                   {10, std::string(20, ' ') + "(1) Add REGULAR Puzzles to Database"},
                                   {11, std::string(20, ' ') + "(2) Add  BONUS  Puzzles to Database"},
                                   {12, std::string(20, ' ') + "(3) Update CATEGORIES Database"},
                                   {14, std::string(20, ' ') + "(X) Exit"},
                                   {18, std::string(29, ' ') + "Enter Your Choice: "},
                               }));
    // A key not in the menu, or a function key, draws the menu again.
    ASSERT_EQ(game.console.snapshots().size(), 3u);
    // The third snapshot, drawn after the function key, matches the first one row for row.
    EXPECT_EQ(lowerRows(game.console.snapshots()[2]), lowerRows(menu));
    EXPECT_EQ(game.console.pauses(), std::vector<int>{2});
}

TEST(PuzzleEntry, WithoutTheControlFileHandsBackToTheMenu) {
    EntryGame game;
    // Without the control file the entry cannot start: one screen names the file, Enter
    // acknowledges it, and control goes back to PZLMAINT.
    std::filesystem::remove(game.files.path() / "PZLCNTL.DAT");
    game.console.key(13);
    EXPECT_EQ(game.run().nextProgram, "PZLMAINT");
    EXPECT_EQ(test::screensHolding(game.console.snapshots(), "PZLCNTL.DAT"), 1);
}

TEST(PuzzleEntry, ScreensOfOnePuzzleAndTheFileAfterwards) {
    // The old record's category is already padded to 20 characters and must come back byte for
    // byte when the file is rewritten.
    EntryGame game({}, crlf({"OLD PUZZLE,Place               "}));
    // '1' opens regular entry; after one puzzle, an empty line ends entry with a save and 'X'
    // leaves the menu.
    game.console.key('1').puzzle("hello world", "6").line("").key('X');
    EXPECT_EQ(game.run().nextProgram, "PZLMAINT");

    const auto& shots = game.console.snapshots();
    ASSERT_EQ(shots.size(), 6u);  // menu, text, category, confirmation, text, menu
    const std::string hint = std::string(14, ' ') + "MAX. PUZZLE LENGTH = 35, PRESS <ENTER> ALONE TO SAVE";
    // The puzzle number is one more than the puzzles held: the file holds one, so the first prompt
    // asks for # 2.
    EXPECT_EQ(lowerRows(shots[1]), expectedLowerRows({{7, "           Puzzle # 2   : "}, {18, hint}}));

    // One row is checked literally, so the printf helper stays tied to the real screen text.
    auto list = categoryListRows(test::fixtureCategories());
    EXPECT_EQ(list[11], "( 1) Occupation            ( 2) Event                 ( 3) Place               ");
    // The category screen keeps the typed text on row 7 and asks its question on row 22, below the
    // list.
    list[7] = "           Puzzle # 2   : hello world";
    list[22] = std::string(16, ' ') + "CATEGORY # or OTHER Name: ";
    EXPECT_EQ(lowerRows(shots[2]), expectedLowerRows(list));

    // The confirmation shows the text upper-cased and answer "6" as the name of that slot, padded
    // to 20 characters.
    EXPECT_EQ(lowerRows(shots[3]), expectedLowerRows({
                                       {8, std::string(16, ' ') + "Puzzle  : HELLO WORLD"},
                                       {9, std::string(16, ' ') + "Category: Thing               "},
                                       {18, std::string(30, ' ') + "Any Changes? <y/N>: "},
                                   }));
    // The next prompt reads # 3 before anything is saved, so the number also counts puzzles
    // accepted in the session.
    EXPECT_EQ(lowerRows(shots[4]), expectedLowerRows({{7, "           Puzzle # 3   : "}, {18, hint}}));
    // After the save the menu counts two regular puzzles, the old one and the new one.
    EXPECT_EQ(screenTextRow(shots[5], 7), screenRow(menuCountsRow(" 0 ", "   2")));

    // Written as tirzo.DAT, which is the file TIRZO.DAT; categories keep their 20 characters.
    EXPECT_FALSE(std::filesystem::exists(game.files.path() / "tirzo.DAT"));
    EXPECT_EQ(game.files.read("TIRZO.DAT"),
              crlf({"OLD PUZZLE,Place               ", "HELLO WORLD,Thing               "}));
    // The bonus database was never chosen and stays empty.
    EXPECT_EQ(game.files.read("BONUS.DAT"), "");
}

TEST(PuzzleEntry, LengthRules) {
    const std::string longest(35, 'x');
    EntryGame game;
    game.console.key('1');
    game.console.line("abcd");          // 4: refused without a word
    game.console.line("\"ab");          // 3 that could not be stored: still without a word
    game.console.puzzle("abcde", "1");  // 5: accepted
    game.console.line(longest + "y");   // 36: the prompt comes again
    game.console.puzzle(longest, "1");  // 35: accepted
    game.console.line("").key('X');
    game.run();
    // Both accepted texts are stored in capitals with slot 1's name padded to 20 characters.
    EXPECT_EQ(game.files.read("TIRZO.DAT"),
              crlf({"ABCDE,Occupation          ", std::string(35, 'X') + ",Occupation          "}));
    EXPECT_EQ(game.console.pauses(), (std::vector<int>{2, 1}));  // no message stood in between
    const auto& shots = game.console.snapshots();
    // Snapshot 2 is the prompt redrawn after "abcd": no typed text is left on row 7 and the number
    // is still # 1.
    EXPECT_EQ(screenTextRow(shots[2], 7), screenRow("           Puzzle # 1   : "));  // after abcd
    // Counting menu, prompt, two refusals, category and confirmation, snapshot 7 is the prompt
    // redrawn after the 36-character line, now # 2 because one puzzle was accepted.
    EXPECT_EQ(screenTextRow(shots[7], 7), screenRow("           Puzzle # 2   : "));  // after 36 characters
}

TEST(PuzzleEntry, AnOverLongTextScrollsInsideTheWorkAreaAndLeavesNoTrace) {
    EntryGame game;
    // Seventy characters is twice the longest text; the empty line after it ends entry with
    // nothing accepted.
    game.console.key('1').line(std::string(70, 'z')).line("").key('X');
    game.run();
    const auto& shots = game.console.snapshots();
    EXPECT_EQ(screenTextRow(shots[2], 7), screenRow("           Puzzle # 1   : "));
    // No record was written for the overlong text.
    EXPECT_EQ(game.files.read("TIRZO.DAT"), "");
}

TEST(PuzzleEntry, UpperCasesLettersOnlyAndFindsDuplicatesOfTheSameKind) {
    // The regular database holds HELLO WORLD and the bonus database holds SUNNY DAY.
    EntryGame game({}, crlf({"HELLO WORLD,Thing"}), crlf({"SUNNY DAY,Thing"}));
    game.console.key('1');
    game.console.line("hello world");          // duplicate of the file's puzzle
    game.console.puzzle("hello  world", "6");  // two blanks: a new puzzle
    game.console.line("HELLO  WORLD");         // duplicate of the puzzle just added
    game.console.puzzle("sunny day", "6");     // only in the bonus database
    // Bytes outside a to z must pass through unchanged while lower-case letters are upper-cased.
    game.console.puzzle("caf\x82 \xE1 la carte", "6");
    game.console.line("").key('X');
    game.run();
    // Duplicates are sought only in the regular database and compare blanks exactly: "HELLO
    // WORLD" is new, and SUNNY DAY is accepted although the bonus file holds it.
    EXPECT_EQ(game.files.read("TIRZO.DAT"),
              crlf({"HELLO WORLD,Thing", "HELLO  WORLD," + padded("Thing"), "SUNNY DAY," + padded("Thing"),
                    "CAF\x82 \xE1 LA CARTE," + padded("Thing")}));
    // The two middle pauses are the duplicate messages checked below.
    EXPECT_EQ(game.console.pauses(), (std::vector<int>{2, 3, 3, 1}));
    const std::string message = screenRow(std::string(23, ' ') + "That is a DUPLICATE PUZZLE......");
    EXPECT_EQ(screenTextRow(game.console.pauseScreens[1], 18), message);
    EXPECT_EQ(screenTextRow(game.console.pauseScreens[2], 18), message);
}

TEST(PuzzleEntry, CategoryAnswers) {
    struct Case {
        std::string answer;
        std::string stored;  // the category item as written; refused answers get slot 7 next
    };
    const std::string phrase = padded("Phrase");
    const std::string dots(20, '.');
    const Case cases[] = {
        {"5", padded("Person")},
        {"05", padded("Person")},
        {" 5", padded("Person")},
        {"30", padded("Last")},
        {"31", phrase},
        {"0", phrase},
        {"", phrase},
        {"abc", phrase},
        {"abcd", "abcd"},
        {"0000", "0000"},
        {"..xyz", phrase},
        {"2.4", padded("Event")},
        {"2.5", padded("Place")},
        {"30.4", phrase},
        {"0.6", phrase},
        {"12 MONTHS", padded("Month")},
        {"8", dots},
        {"Smith, John", "\"Smith, John\""},
        {"Say \"hi\", ok", phrase},
        // Numbers past any range: zero with an exponent is a name, the others no slot.
        {"0e999", "0e999"},
        {"9e999", phrase},
        {"-1e400", phrase},
        {"1e-999", "1e-999"},
        // An other name is kept within what the import takes: at most a slot's 20 characters.
        {std::string(20, 'n'), std::string(20, 'n')},
        {std::string(21, 'n'), phrase},
        {std::string(5000, 'n'), phrase},
    };
    // Each answer runs on a fresh game, so no case sees a puzzle left by an earlier one.
    for (const Case& c : cases) {
        EntryGame game;
        game.console.key('1').line("hidden treasure").line(c.answer);
        if (c.stored == phrase) game.console.line("7");
        // Enter takes the default "no" to "Any Changes?", the empty line saves, and X leaves.
        game.console.key(13).line("").key('X');
        game.run();
        const std::string file = game.files.read("TIRZO.DAT");
        // Exactly one CRLF record must be written, whatever the answer was.
        EXPECT_EQ(file, "HIDDEN TREASURE," + c.stored + "\r\n") << "answer: " << c.answer;
        // Every stored line reads back as the one puzzle it was.
        PuzzleDatabase db(PuzzleKind::Regular, 600);
        db.loadFrom(file);
        ASSERT_EQ(db.count(), 1) << c.answer;
        EXPECT_EQ(db.at(1).text, "HIDDEN TREASURE");
        // The bound holds both for a quoted name such as "\"Smith, John\"" and for a 20-character
        // other name.
        EXPECT_LE(db.at(1).category.size(), static_cast<std::size_t>(kLongestCategory)) << c.answer;
    }
}

TEST(PuzzleEntry, AnsweringYesDiscardsThePuzzle) {
    EntryGame game;
    // 'y' and 'Y' both discard the puzzle; a blank counts as no and keeps the third try.
    game.console.key('1').puzzle("first one", "1", 'y').puzzle("first one", "1", 'Y');
    game.console.puzzle("first one", "1", ' ').line("").key('X');
    game.run();
    // Only the third entry survives, so the discarded ones were never counted as duplicates of
    // each other.
    EXPECT_EQ(game.files.read("TIRZO.DAT"), crlf({"FIRST ONE," + padded("Occupation")}));
    EXPECT_EQ(game.console.pauses(), (std::vector<int>{2, 1}));  // never taken for a duplicate
}

TEST(PuzzleEntry, CapOneBelowTheLimitAndTheBonusCap) {
    // LF line ends show whether a file was rewritten.
    EntryGame game({3, 2}, "R1,Thing\nR2,Thing\n", "B1,Thing\nB2,Thing\n");
    game.console.key('2');                                       // full already; nothing accepted yet
    game.console.key('1').puzzle("third puzzle", "6").key('X');  // the last place, then the cap
    game.run();
    const auto& paused = game.console.pauseScreens;
    // One cap message for the full bonus database and one for the regular database once its last
    // place is taken.
    ASSERT_EQ(game.console.pauses(), (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(lowerRows(paused[1]),
              expectedLowerRows({{10, std::string(19, ' ') + "MAX NUMBER OF PUZZLES REACHED ( 2 )"}}));
    EXPECT_EQ(lowerRows(paused[2]),
              expectedLowerRows({{10, std::string(19, ' ') + "MAX NUMBER OF PUZZLES REACHED ( 3 )"}}));
    // LF endings remain, so the bonus file was never rewritten.
    EXPECT_EQ(game.files.read("BONUS.DAT"), "B1,Thing\nB2,Thing\n");
    // The regular file now has CRLF endings: it was rewritten with its old records and the new
    // one.
    EXPECT_EQ(game.files.read("TIRZO.DAT"), crlf({"R1,Thing", "R2,Thing", "THIRD PUZZLE," + padded("Thing")}));
}

TEST(PuzzleEntry, AutomaticSaveAfterTenPuzzlesOfBothKinds) {
    // Four bonus puzzles plus five regular ones make nine and write nothing; with six the total
    // reaches ten and the cycle saves TIRZO.DAT.
    for (int regular : {5, 6}) {
        EntryGame game;
        game.console.key('2');
        for (int i = 0; i < 4; ++i) game.console.puzzle("bonus puzzle " + std::to_string(i), "1");
        game.console.line("").key('1');
        std::string expected;
        for (int i = 0; i < regular; ++i) {
            game.console.puzzle("regular puzzle " + std::to_string(i), "1");
            expected += "REGULAR PUZZLE " + std::to_string(i) + "," + padded("Occupation") + "\r\n";
        }
        // The script ends at the next text prompt, after the cycle's automatic save.
        game.runUntilScriptEnds();
        EXPECT_EQ(game.files.read("TIRZO.DAT"), regular == 6 ? expected : "") << regular;
    }
}

TEST(PuzzleEntry, EnterAloneSavesEachKind) {
    struct Case {
        char choice;
        const char* file;
        std::vector<int> pauses;
        bool message;
    };
    // A regular save shows "SAVING PUZZLES !" with a pause of its own, while a bonus save adds no
    // pause.
    for (const Case& c : {Case{'1', "TIRZO.DAT", {2, 1}, true}, Case{'2', "BONUS.DAT", {2}, false}}) {
        // Both files start with an LF record; the chosen file comes back rewritten with CRLF
        // endings.
        EntryGame game({}, "A PUZZLE,Thing\n", "A PUZZLE,Thing\n");
        game.console.key(c.choice).puzzle("new puzzle", "2").line("").key('X');
        game.run();
        EXPECT_EQ(game.files.read(c.file), crlf({"A PUZZLE,Thing", "NEW PUZZLE," + padded("Event")}));
        EXPECT_EQ(game.console.pauses(), c.pauses);
        if (c.message) {
            EXPECT_EQ(screenTextRow(game.console.pauseScreens[1], 18),
                      screenRow(std::string(30, ' ') + "SAVING PUZZLES !"));
        }
    }
}

TEST(PuzzleEntry, TextsThatCannotBeStoredAreAskedForAgain) {
    EntryGame game;
    // The first text is refused; "one, two" is accepted, "Say \"hi\", ok" is refused as a category
    // name, and "6" then Enter complete the puzzle.
    game.console.key('1').line("\"QUOTED\" TEXT").line("one, two").line("Say \"hi\", ok").line("6").key(13);
    game.console.line("").key('X');
    game.run();
    // The text holding a comma is stored in double quotes, so its comma does not split the record.
    EXPECT_EQ(game.files.read("TIRZO.DAT"), crlf({"\"ONE, TWO\"," + padded("Thing")}));

    ASSERT_EQ(game.console.pauses(), (std::vector<int>{2, 3, 3, 1}));
    // A leading double quote is named as the fault: the text has no comma or blank to drop.
    EXPECT_EQ(screenTextRow(game.console.pauseScreens[1], 18),
              screenRow(std::string(24, ' ') + "A TEXT MUST NOT BEGIN WITH A \""));
    EXPECT_EQ(screenTextRow(game.console.pauseScreens[2], 18),
              screenRow(std::string(5, ' ') + "A \" IS ONLY ALLOWED INSIDE A TEXT WITH NO COMMA AND NO LEADING BLANK"));
    // The category list stands whole again when the question is asked once more.
    const auto& shots = game.console.snapshots();
    // Row 18 of the question redrawn after the refusal matches row 18 as first drawn.
    EXPECT_EQ(screenTextRow(shots[4], 18), screenTextRow(shots[3], 18));
}

TEST(PuzzleEntry, AfterTheRegularDatabaseOverflowed) {
    // The regular file holds four records against a cap of three.
    EntryGame game({3, 100}, "R1,T\nR2,T\nR3,T\nR4,T\n", "B1,T\n");
    game.console.key(13);           // the capacity message
    game.console.key('2').key(13);  // bonus entry refused: BONUS.DAT was never read
    game.console.key('1');          // the cap at once, nothing written
    // '3' opens the category update; the answers rename slot 8 to Animal before 'X' leaves.
    game.console.key('3').line("u").line("8").line("Animal").line("q").key('X');
    game.run();
    const auto& shots = game.console.snapshots();
    // The count row shows bonus 0 and regular 4, because the bonus file was not read once the
    // regular one overflowed.
    EXPECT_EQ(screenTextRow(shots[1], 7), screenRow(menuCountsRow(" 0 ", "   4")));
    EXPECT_EQ(test::screensHolding(shots, "BONUS.DAT was not read"), 1);
    EXPECT_EQ(screenTextRow(game.console.pauseScreens.back(), 10),
              screenRow(std::string(19, ' ') + "MAX NUMBER OF PUZZLES REACHED ( 3 )"));
    // Neither database was rewritten: both keep their LF endings.
    EXPECT_EQ(game.files.read("TIRZO.DAT"), "R1,T\nR2,T\nR3,T\nR4,T\n");
    EXPECT_EQ(game.files.read("BONUS.DAT"), "B1,T\n");
    // Slots are 20 bytes each, so slot 8 starts at offset (8-1)*20 = 140 in TIRZO.CAT.
    EXPECT_EQ(game.files.read("TIRZO.CAT").substr(140, 20), padded("Animal"));
}

TEST(PuzzleEntry, AfterTheBonusDatabaseOverflowed) {
    // The bonus file holds two records against a cap of one, while regular entry still has room.
    EntryGame game({600, 1}, "R1,T\n", "B1,T\nB2,T\n");
    // Enter clears the capacity message, '2' is refused, and '1' then accepts a regular puzzle
    // normally.
    game.console.key(13).key('2').key('1').puzzle("regular works", "3").line("").key('X');
    game.run();
    EXPECT_EQ(game.files.read("BONUS.DAT"), "B1,T\nB2,T\n");
    EXPECT_EQ(game.files.read("TIRZO.DAT"), crlf({"R1,T", "REGULAR WORKS," + padded("Place")}));
}

TEST(PuzzleEntry, InterruptSavesTheAcceptedPuzzles) {
    EntryGame game({}, "", "B1,T\n");
    // When the script runs out, the console throws Interrupted instead of waiting for input.
    game.console.interruptAtEnd = true;
    game.console.key('1').puzzle("first puzzle", "1").puzzle("second puzzle", "2");
    EXPECT_THROW(game.run(), Interrupted);
    EXPECT_EQ(game.files.read("TIRZO.DAT"),
              crlf({"FIRST PUZZLE," + padded("Occupation"), "SECOND PUZZLE," + padded("Event")}));
    // The untouched bonus file keeps its LF ending, so only the regular kind was saved.
    EXPECT_EQ(game.files.read("BONUS.DAT"), "B1,T\n");
}

TEST(PuzzleEntry, FailedSaveIsShownAndXLeavesOnlyWhenAskedTwice) {
    EntryGame game;
    game.console.key('1').puzzle("kept puzzle", "1").line("").key(13);
    // The first X shows "Choose X again" and waits for Enter; only the second X leaves.
    game.console.key('X').key(13).key('X').key(13);
    // From the first file operation on, every operation fails.
    FileFaults::failFrom(1);  // the disk is full: no save can be written
    EXPECT_EQ(game.run().nextProgram, "PZLMAINT");
    // Clearing after run keeps the fault from reaching other tests.
    FileFaults::clear();
    const auto& shots = game.console.snapshots();
    EXPECT_EQ(test::screensHolding(shots, "Press [ENTER] to Continue...."), 3);
    EXPECT_EQ(test::screensHolding(shots, "Choose X again"), 1);
    EXPECT_EQ(test::screensHolding(shots, "the program leaves now"), 1);
    // No save succeeded, so the regular file is still empty.
    EXPECT_EQ(game.files.read("TIRZO.DAT"), "");
}

// The database edited by hand while the operator types: the save adds the typed
// puzzle to the file as it is now, and the hand edit stays.
TEST(PuzzleEntry, ASaveAddsThePuzzlesToADatabaseThatChangedUnderIt) {
    EntryGame game({}, "A PUZZLE,Thing\r\n", "");
    game.console.key('1').puzzle("new puzzle", "2").line("").key('X');
    // The append runs at the first file operation, between the entry's reading of the file and its
    // save.
    FileFaults::actAt(1, [&] {
        std::ofstream(game.files.path() / "TIRZO.DAT", std::ios::binary | std::ios::app) << "HAND EDIT,Thing\r\n";
    });
    game.run();
    FileFaults::clear();
    EXPECT_EQ(game.files.read("TIRZO.DAT"),
              crlf({"A PUZZLE,Thing", "HAND EDIT,Thing", "NEW PUZZLE," + padded("Event")}));
    // Only the five game files remain, with no temporary or backup file left behind.
    EXPECT_EQ(game.files.listing(), "BONUS.DAT\nGAME.CFG\nPZLCNTL.DAT\nTIRZO.CAT\nTIRZO.DAT\n");
}

}  // namespace
}  // namespace pzl
