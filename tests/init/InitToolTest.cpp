/*
 * Drives InitTool in the test process through a FakeConsole, on a temporary game folder holding
 * GAME.CFG, the two databases and sometimes other game files. After the run, the tests check each
 * file the tool writes, the screens at each wait for input and, through StepConsole, the step
 * messages present at each pause. A successful run moves the first set-size records of the regular
 * database, and the first record of the bonus one, into their queue files, leaves the rest in the
 * databases, and resets the category, user, score, save and hall-of-fame files. Refusal and abort
 * cases compare a snapshot of the folder taken before the run with one taken after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DirSnapshot.h"
#include "FakeConsole.h"
#include "FramedScreen.h"
#include "InitTool.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;
using test::FramedScreen;

// The step messages stand on the screen only while their pause lasts: keep the two
// message rows as they are at every pause.
class StepConsole : public FakeConsole {
public:
    // The pause's length in seconds and the text of rows 10 and 18 at that moment.
    struct Paused {
        int seconds;
        std::string row10, row18;
    };
    std::vector<Paused> paused;

    // row() reads the screen before the base pause runs, so each record holds what stood there
    // while the pause lasted.
    void pause(int seconds) override {
        paused.push_back({seconds, row(10), row(18)});
        FakeConsole::pause(seconds);
    }
};

// GAME.CFG is built from the score-line count and the set size; the refusal messages call the set
// size item 7.
void writeGame(const test::TempGameDir& game, std::string_view scoreLines, std::string_view setSize,
               std::string_view regular, std::string_view bonus) {
    test::writeToolGame(game, regular, bonus);
    game.write("GAME.CFG", test::gameConfig(scoreLines, setSize, "5"));
}

using test::puzzles;

Outcome runTool(FakeConsole& console, const test::TempGameDir& game) {
    drawFrame(console);
    return InitTool(console, game.dir()).run();
}

// The fixed header texts, plus the clock at row 4, column 65, which changes from screen to screen.
FramedScreen header(std::string_view time) {
    FramedScreen s;
    s.at(2, 64, "12-12-2026").at(3, 9, "v 1.2").at(4, 65, time).at(3, 24, "CREATE NEW PUZZLES/RESET FILES");
    return s;
}

FramedScreen menuScreen(std::string_view bonusCount, std::string_view regularCount) {
    FramedScreen s = header("09:30:02");
    s.at(7, 13, std::string("Bonus  Puzzles:") + std::string(bonusCount))
        .at(7, 45, std::string("Regular Puzzles:") + std::string(regularCount))
        .at(10, 17, "(1) Initialize ALL Files (Initial Setup ONLY!!)")
        .at(12, 17, "(X) Exit")
        .at(18, 27, "Enter Your Choice: ");
    return s;
}

// Thirty records of 20 characters, 600 in all: seven category names padded with blanks, then 23
// records of dots.
const std::string kDefaultCategories = std::string("Occupation          Event               Place               ") +
                                       "People              Person              Thing               " +
                                       "Phrase              " + std::string(23 * 20, '.');

TEST(InitTool, InitialisationWritesEveryFileInItsOrder) {
    test::TempGameDir game;
    // Four regular records with set size 3 give a queue of three and a database of one. Three
    // bonus records give a bonus queue of one and a database of two. A score-line count of 2 gives
    // two score lines, each with one N per puzzle of the set.
    writeGame(game, "2", "3", "HIDDEN TREASURE,Thing               \r\nR2,Place\r\nR3,Event\r\nR4,Person\r\n",
              puzzles("B", 3));
    // Existing hall-of-fame and user files, which the run replaces with an empty file and a single
    // NONE record.
    game.write("TIRZO.HOF", "ANN                           ,1,0,0,0,0,10\r\n");
    game.write("TIRZO.USR", "ANN,12/01/26,4\r\n");
    StepConsole console;
    console.key('1').key(Key::kEscape);  // Escape is "any other key": it goes on

    EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");

    EXPECT_EQ(game.read("TIRZO.CAT"), kDefaultCategories);
    EXPECT_EQ(game.read("TIRZO.USR"), "NONE,00/00/00,0\r\n");
    EXPECT_EQ(game.read("TIRZO.SCO"),
              crlf({".............................., 0 ,NNN,N", ".............................., 0 ,NNN,N"}));
    EXPECT_EQ(game.read("TIRZO.QUE"), crlf({"HIDDEN TREASURE,Thing               ", "R2,Place", "R3,Event"}));
    EXPECT_EQ(game.read("TIRZO.DAT"), crlf({"R4,Person"}));
    EXPECT_EQ(game.read("BONUS.QUE"), crlf({"B1,Thing"}));
    EXPECT_EQ(game.read("BONUS.DAT"), crlf({"B2,Thing", "B3,Thing"}));
    EXPECT_EQ(game.read("TIRZO.SAV"), "NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 \r\n");
    EXPECT_EQ(game.read("TIRZO.HOF"), "");

    // The configuration pause, eight announced steps, then the completion message.
    const char* messages[] = {">> Create New TIRZO.CAT File", ">> Create New TIRZO.USR File",
                              ">> Create New HiScore File",   ">> Create New Set of Puzzles",
                              ">> Re-Write Puzzle Database",  ">> Create New Bonus Puzzle",
                              ">> Re-Write BONUS Database",   ">> Create New TIRZO.SAV File"};
    // Ten pauses: the configuration pause, one 2-second pause per step, and a 3-second pause for
    // the completion, by which time row 10 is already cleared.
    ASSERT_EQ(console.paused.size(), 10u);
    EXPECT_EQ(console.paused[0].row10, FramedScreen().at(10, 23, ">> Reading Configuration File").row(10));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(console.paused[i + 1].seconds, 2);
        EXPECT_EQ(console.paused[i + 1].row10, FramedScreen().at(10, 23, messages[i]).row(10));
    }
    EXPECT_EQ(console.paused[9].seconds, 3);
    EXPECT_EQ(console.paused[9].row10, FramedScreen().row(10));
    EXPECT_EQ(console.paused[9].row18, FramedScreen().at(18, 21, "INITIALIZATION COMPLETED SUCCESSFULLY").row(18));
}

TEST(InitTool, QueuesAndDatabasesFollowTheSetSizeAndTheCounts) {
    struct Case {
        const char* name;
        const char* scoreLines;
        const char* setSize;
        int regular, bonus;
        std::string queue, database, score, bonusQueue, bonusDatabase;
    };
    const std::string line2 = ".............................., 0 ,NN,N\r\n";
    // Empty databases still fill the queue slots with bare comma lines: two for set size 2 and one
    // for the bonus. A score-line count of 0 or -1 writes no score line. Set size 0 leaves the
    // queue empty, keeps every record in the database, and puts no N before the last comma of each
    // score line.
    const Case cases[] = {
        {"both databases empty", "0", "2", 0, 0, ",\r\n,\r\n", "", "", ",\r\n", ""},
        {"exactly a set, one bonus", "1", "2", 2, 1, puzzles("R", 2), "", line2, puzzles("B", 1), ""},
        {"one puzzle more", "1", "2", 3, 3, puzzles("R", 2), crlf({"R3,Thing"}), line2, puzzles("B", 1),
         crlf({"B2,Thing", "B3,Thing"})},
        {"score-line count below 0: no score line", "-1", "2", 2, 1, puzzles("R", 2), "", "", puzzles("B", 1), ""},
        {"set size 0", "2", "0", 2, 1, "", puzzles("R", 2),
         crlf({".............................., 0 ,,N", ".............................., 0 ,,N"}), puzzles("B", 1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempGameDir game;
        writeGame(game, c.scoreLines, c.setSize, puzzles("R", c.regular), puzzles("B", c.bonus));
        FakeConsole console;
        // y is a key other than Enter at the confirmation, so the initialisation goes ahead.
        console.keys("1y");
        EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");
        EXPECT_EQ(game.read("TIRZO.QUE"), c.queue);
        EXPECT_EQ(game.read("TIRZO.DAT"), c.database);
        EXPECT_EQ(game.read("TIRZO.SCO"), c.score);
        EXPECT_EQ(game.read("BONUS.QUE"), c.bonusQueue);
        EXPECT_EQ(game.read("BONUS.DAT"), c.bonusDatabase);
    }
}

TEST(InitTool, CategoryFileIsOverwrittenUpToItsThirtiethRecord) {
    struct Case {
        const char* name;
        bool exists;
        std::string before, after;
    };
    const std::string tail = "beyond the thirtieth record";
    // A file shorter than 600 characters is replaced whole; a longer one keeps everything past its
    // first 600, the thirty records of 20.
    const Case cases[] = {
        {"missing", false, "", kDefaultCategories},
        {"shorter", true, std::string(100, 'x'), kDefaultCategories},
        {"longer", true, std::string(600, 'x') + tail, kDefaultCategories + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempGameDir game;
        writeGame(game, "1", "1", "", "");
        if (c.exists) game.write("TIRZO.CAT", c.before);
        FakeConsole console;
        // The space confirms, as any key but Enter does.
        console.keys("1 ");
        runTool(console, game);
        EXPECT_EQ(game.read("TIRZO.CAT"), c.after);
    }
}

TEST(InitTool, MenuKeysAndTheContinuePrompt) {
    test::TempGameDir game;
    writeGame(game, "1", "1", puzzles("R", 4), puzzles("B", 3));
    const auto before = test::dirSnapshot(game.path());
    FakeConsole console;
    // 7 and the special key are not menu choices and bring up the Continue prompt; Enter and z
    // both leave it, so the prompt takes any key.
    console.key('7').key(Key::kEnter).specialKey().key('z').key('x');

    EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");

    const std::string menu = menuScreen("   3", "   4").text();
    const std::string prompted = menuScreen("   3", "   4").at(23, 25, "Press [ENTER] to Continue....").text();
    const std::vector<std::string> expected{menu, prompted, menu, prompted, menu};
    EXPECT_EQ(console.snapshots(), expected);
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

TEST(InitTool, EnterAtTheConfirmationAbortsAndTouchesNothing) {
    test::TempGameDir game;
    writeGame(game, "1", "1", puzzles("R", 2), puzzles("B", 1));
    game.write("TIRZO.QUE", crlf({"PLAYING,Thing"}));
    const auto before = test::dirSnapshot(game.path());
    FakeConsole console;
    // 1 shows the confirmation, and Enter there goes back to the menu with every file as it was,
    // the existing queue included.
    console.key('1').key(Key::kEnter).key('X');

    EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");

    ASSERT_EQ(console.snapshots().size(), 3u);
    FramedScreen confirm = header("09:30:02");
    confirm.at(10, 25, "CLEARS ALL FILES.... CAUTION!!!!")
        .at(18, 14, "Press <ENTER> to ABORT, <Any Other> to Continue");
    EXPECT_EQ(console.snapshots()[1], confirm.text());
    EXPECT_EQ(console.snapshots()[2], menuScreen("   1", "   2").text());
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

TEST(InitTool, RefusesWithoutTouchingAFile) {
    struct Case {
        const char* name;
        const char* scoreLines;
        const char* setSize;
        int regular, bonus;
        const char* shown;
    };
    // The limits are 600 regular and 100 bonus puzzles; a set size below 0 or above the regular
    // limit is refused.
    const Case cases[] = {
        {"regular over its limit", "1", "1", 601, 1, "TIRZO.DAT holds more than 600 puzzles"},
        {"bonus over its limit", "1", "1", 5, 101, "BONUS.DAT holds more than 100 puzzles"},
        {"negative set size", "1", "-1", 5, 1, "The set size in GAME.CFG (item 7) is -1"},
        {"set size above the regular limit", "1", "601", 5, 1, "The set size in GAME.CFG (item 7) is 601"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempGameDir game;
        writeGame(game, c.scoreLines, c.setSize, puzzles("R", c.regular), puzzles("B", c.bonus));
        const auto before = test::dirSnapshot(game.path());
        FakeConsole console;
        const bool overLimit = c.regular > 600 || c.bonus > 100;
        // A database over its limit adds a capacity message at start-up, and so one more snapshot.
        if (overLimit) console.key(Key::kEnter);  // the capacity message at start-up
        console.key('1').key(Key::kEnter).key('X');

        EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");

        const auto& shots = console.snapshots();
        ASSERT_EQ(shots.size(), overLimit ? 4u : 3u);
        // The refusal appears where the confirmation would: it is the screen just before the final
        // menu, dismissed by Enter.
        const std::string refusal = test::bodyText(shots[shots.size() - 2]);
        EXPECT_NE(refusal.find(c.shown), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("No file was changed."), std::string::npos) << refusal;
        EXPECT_EQ(test::dirSnapshot(game.path()), before);
    }
}

TEST(InitTool, AFileThatCannotBeReplacedStopsTheInitialisationWithNoFileChanged) {
    test::TempGameDir game;
    writeGame(game, "1", "1", puzzles("R", 2), puzzles("B", 2));
    game.write("TIRZO.QUE", crlf({"PLAYING,Thing"}));
    // A folder under the score file's name cannot be replaced by a file.
    std::filesystem::create_directory(game.path() / "TIRZO.SCO");  // no file can replace it
    const auto before = test::dirSnapshot(game.path());
    FakeConsole console;
    console.key('1').key('Y').key(Key::kEnter).key('X');

    EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");
    // Nothing in the folder changed, including the queue written before the run.
    EXPECT_EQ(test::dirSnapshot(game.path()), before);

    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 4u);
    const std::string problem = test::bodyText(shots[2]);
    EXPECT_NE(problem.find("TIRZO.SCO"), std::string::npos) << problem;
    // The menu clock now reads 16 seconds after the first screen's, the pauses taken before the
    // stop.
    EXPECT_EQ(shots[3], menuScreen("   2", "   2").at(4, 65, "09:30:18").text());
}

}  // namespace
}  // namespace pzl
