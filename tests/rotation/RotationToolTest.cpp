/*
 * Drives the rotation tool end to end over a temporary game directory: each test writes the
 * control, configuration and database files with writeGame, queues keystrokes on a fake console,
 * runs the tool from a drawn frame, then checks the captured screen snapshots and the files left
 * behind. Expected rows are built from the bare frame with texts laid over it at fixed columns.
 * The cases cover the menu, the step announcements and their pauses, repeated rotations, refusals
 * and a failed write that leave the files as they were, and a completion the game writes
 * mid-rotation. Two console subclasses override pause, one to record the screen and one to act at
 * a chosen pause.
 */
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <map>

#include "BoxText.h"
#include "DirSnapshot.h"
#include "FakeConsole.h"
#include "FileFaults.h"
#include "FramedScreen.h"
#include "RotationSteps.h"
#include "RotationTool.h"
#include "Screen.h"
#include "SetRotation.h"
#include "SimulatedGame.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;

// Keeps row 10 and row 7 of the screen as they stood during each pause, where the
// step messages are shown.
class RecordingConsole : public FakeConsole {
public:
    // One record per pause: its length and the text of rows 7 and 10 at that moment.
    struct Shown {
        int seconds;
        std::string row7, row10;
    };
    std::vector<Shown> shown;
    void pause(int seconds) override {
        // The rows are read before the base pause runs, so the record holds what stood on screen
        // during the wait.
        shown.push_back({seconds, row(7), row(10)});
        FakeConsole::pause(seconds);
    }
};

// Row r of the bare frame, padded to the 80 columns of a screen row.
std::string frame(int r) { return test::screenRow(frameRow(r)); }

// Row r of the frame with texts written over it at their columns.
std::string frameWith(int r, std::initializer_list<std::pair<int, std::string_view>> texts) {
    std::string row = frame(r);
    // Columns are 1-based, hence column - 1; replace swaps in a text of the same length, so it
    // overwrites without shifting. For example, column 9 with "v 1.1" covers indices 8 to 12.
    for (const auto& [column, text] : texts) row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row;
}

// scoreLines defaults to 2. Each database gets the given count of generated puzzles with prefix P
// or B, so tests can trace which puzzles moved.
void writeGame(const test::TempGameDir& game, int setSize, int regular, int bonus, int scoreLines = 2) {
    game.write("PZLCNTL.DAT", crlf({"GAME.CFG", " 600", " 100", " 35", " 100"}));
    game.write("GAME.CFG", test::gameConfig(std::to_string(scoreLines), std::to_string(setSize), "1"));
    game.write("TIRZO.DAT", test::puzzles("P", regular));
    game.write("BONUS.DAT", test::puzzles("B", bonus));
}

// Maps each top-level file name to its contents. Comparing two maps shows whether a run left every
// file as it was.
std::map<std::string, std::string> allFiles(const test::TempGameDir& game) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(game.path()))
        files[entry.path().filename().string()] = game.read(entry.path().filename().string());
    return files;
}

// The frame is drawn first because the tool starts on the screen the menu program leaves. The
// returned Outcome names the program to hand on to.
Outcome runTool(FakeConsole& console, const test::TempGameDir& game) {
    drawFrame(console);  // the menu program leaves the bare frame
    return RotationTool(console, game.dir()).run();
}

// A lone 'x' exits straight from the menu. Snapshot 0 is that menu, and its only pause, of 2
// seconds, is the reading of the configuration.
TEST(RotationTool, MenuShowsHeaderCountsAndOptions) {
    test::TempGameDir game;
    writeGame(game, 3, 425, 7);
    FakeConsole console;
    console.key('x');
    EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");
    const std::string menu = console.snapshots().at(0);
    EXPECT_EQ(test::screenTextRow(menu, 3), frameWith(3, {{9, "v 1.1"}, {24, "CREATE NEW PUZZLES/RESET FILES"}}));
    EXPECT_EQ(test::screenTextRow(menu, 7), frameWith(7, {{13, "Bonus  Puzzles:   7"}, {45, "Regular Puzzles: 425"}}));
    EXPECT_EQ(test::screenTextRow(menu, 10), frameWith(10, {{17, "(1) Create New Puzzles, HiScore, Chance Files"}}));
    EXPECT_EQ(test::screenTextRow(menu, 12), frameWith(12, {{17, "(X) Exit"}}));
    EXPECT_EQ(test::screenTextRow(menu, 18), frameWith(18, {{27, "Enter Your Choice: "}}));
    // These rows must show nothing but the frame.
    for (int r : {8, 9, 11, 13, 14, 17, 19}) EXPECT_EQ(test::screenTextRow(menu, r), frame(r)) << r;
    EXPECT_EQ(console.pauses(), std::vector<int>{2});
}

// With the keys "1x" the tool rotates once, then exits. Three queued entries and a set size of 3
// make the old queue archive whole.
TEST(RotationTool, AnnouncesEachStepWithAPauseThenShowsTheMenuWithTheSameCounts) {
    test::TempGameDir game;
    writeGame(game, 3, 5, 2);
    game.write("TIRZO.QUE", crlf({"Q1,Thing", "Q2,Thing", "Q3,Thing"}));
    RecordingConsole console;
    console.keys("1x");
    runTool(console, game);

    // There are eleven pauses: one while reading the configuration, then one for each of the ten
    // steps.
    ASSERT_EQ(console.shown.size(), 11u);
    EXPECT_EQ(console.shown[0].row10, frameWith(10, {{23, ">> Reading Configuration File"}}));
    for (int step = 0; step < 10; ++step) {
        const auto& shown = console.shown[static_cast<std::size_t>(step + 1)];
        EXPECT_EQ(shown.seconds, 2);
        EXPECT_EQ(shown.row10, frameWith(10, {{23, test::kExpectedRotationSteps[step]}})) << step;
        EXPECT_EQ(shown.row7, frame(7)) << step;  // the work area is cleared first
    }
    // The rotation does not change the lists read at start-up, so neither do the counts:
    // the menu is the one shown before, with the clock 20 seconds on.
    ASSERT_EQ(console.snapshots().size(), 2u);
    // The ten 2-second step pauses move the clock 20 seconds. The offset counts 81 characters per
    // snapshot line, which puts the eight-character clock at column 65 of the line with index 3.
    std::string before = console.snapshots()[0];
    before.replace(3 * 81 + 64, 8, "09:30:22");
    EXPECT_EQ(console.snapshots()[1], before);
    // The new queue is the first three regular puzzles, and the old queue went to TIRZOQUE.OLD.
    EXPECT_EQ(game.read("TIRZO.QUE"), test::puzzles("P", 3));
    EXPECT_EQ(game.read("TIRZOQUE.OLD"), crlf({"Q1,Thing", "Q2,Thing", "Q3,Thing"}));
}

// Set size 2 with 5 regular and 3 bonus puzzles, rotated twice. After the second rotation the
// archives hold only the queues the first rotation built, and one bonus puzzle moves on each time.
TEST(RotationTool, ASecondRotationStartsFromTheFilesTheFirstLeft) {
    test::TempGameDir game;
    writeGame(game, 2, 5, 3);
    FakeConsole console;
    console.keys("11x");
    runTool(console, game);
    EXPECT_EQ(game.read("TIRZOQUE.OLD"), test::puzzles("P", 2));
    EXPECT_EQ(game.read("TIRZO.QUE"), crlf({"P3,Thing", "P4,Thing"}));
    EXPECT_EQ(game.read("TIRZO.DAT"), crlf({"P5,Thing"}));
    EXPECT_EQ(game.read("BONUSQUE.OLD"), crlf({"B1,Thing"}));
    EXPECT_EQ(game.read("BONUS.QUE"), crlf({"B2,Thing"}));
    EXPECT_EQ(game.read("BONUS.DAT"), crlf({"B3,Thing"}));
    // Each menu after a rotation shows the counts that rotation started from.
    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(test::screenTextRow(shots[1], 7),
              frameWith(7, {{13, "Bonus  Puzzles:   3"}, {45, "Regular Puzzles:   5"}}));
    EXPECT_EQ(test::screenTextRow(shots[2], 7),
              frameWith(7, {{13, "Bonus  Puzzles:   2"}, {45, "Regular Puzzles:   3"}}));
}

// Three regular puzzles with set size 2 leave one after the first rotation, so the second is
// refused. The "\r" answers the Continue prompt of the refusal.
TEST(RotationTool, ASecondRotationIsRefusedWhenTheFirstLeftTooFewPuzzles) {
    test::TempGameDir game;
    writeGame(game, 2, 3, 2);
    FakeConsole console;
    console.keys("11\rx");
    runTool(console, game);
    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 4u);
    // Messages start at column 8 of row 8, hence substr(7, ...).
    EXPECT_EQ(test::screenTextRow(shots[2], 8).substr(7, 36), "NOT ENOUGH PUZZLES IN TIRZO DATABASE");
    // After a refusal the menu shows the counts of the files as the first rotation left them.
    EXPECT_EQ(test::screenTextRow(shots[3], 7),
              frameWith(7, {{13, "Bonus  Puzzles:   1"}, {45, "Regular Puzzles:   1"}}));
    // The refused rotation left the files as the first one wrote them.
    EXPECT_EQ(game.read("TIRZO.QUE"), crlf({"P1,Thing", "P2,Thing"}));
    EXPECT_EQ(game.read("TIRZO.DAT"), crlf({"P3,Thing"}));
}

// The keys alternate: an invalid key brings the prompt and the next key clears it. That gives
// seven snapshots, the menu and three prompt-then-menu pairs, and the uppercase X exits.
TEST(RotationTool, OtherKeysGiveTheContinuePromptAndChangeNothing) {
    test::TempGameDir game;
    writeGame(game, 3, 5, 2);
    const auto before = allFiles(game);
    FakeConsole console;
    console.key('7').key(' ').specialKey().key(27).key(27).key('a').key('X');
    EXPECT_EQ(runTool(console, game).nextProgram, "PZLMAINT");

    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 7u);
    const std::string prompt = test::screenRow(std::string(24, ' ') + "Press [ENTER] to Continue....");
    for (std::size_t i : {1u, 3u, 5u}) EXPECT_EQ(test::screenTextRow(shots[i], 23), prompt) << i;
    for (std::size_t i : {2u, 4u, 6u}) {
        EXPECT_EQ(test::screenTextRow(shots[i], 23), test::screenRow("")) << i;
        // Once the prompt is cleared, row 23 is blank again and row 10 matches the first menu.
        EXPECT_EQ(test::screenTextRow(shots[i], 10), test::screenTextRow(shots[0], 10)) << i;
    }
    EXPECT_EQ(allFiles(game), before);
}

TEST(RotationTool, RefusesARotationThatWouldLoseOrInventPuzzles) {
    struct Case {
        const char* what;
        int setSize, regular, bonus, scoreLines;
        std::string keys;  // an extra key for the Continue prompt of a capacity message
        std::string shown;
    };
    // Over-limit databases show a capacity message with its own Continue prompt before the menu,
    // hence the extra "\r". Every case then sends "1\rx": choose the rotation, dismiss the
    // refusal, exit.
    const Case cases[] = {
        {"regular database over its limit", 3, 601, 5, 2, "\r",
         "TIRZO.DAT holds more than 600 puzzles and was not loaded whole"},
        {"bonus database over its limit", 3, 10, 101, 2, "\r",
         "BONUS.DAT holds more than 100 puzzles and was not loaded whole"},
        {"fewer puzzles than the set size", 3, 2, 5, 2, "", "NOT ENOUGH PUZZLES IN TIRZO DATABASE"},
        {"no bonus puzzle", 3, 3, 0, 2, "", "NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE"},
        {"set size above the limit", 601, 600, 5, 2, "", "The set size in GAME.CFG (item 7) is 601;"},
        {"negative set size", -1, 5, 5, 2, "", "The set size in GAME.CFG (item 7) is -1;"},
        {"negative score-line count", 3, 5, 5, -2, "", "The score-line count in GAME.CFG (item 6) is -2;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        writeGame(game, c.setSize, c.regular, c.bonus, c.scoreLines);
        const auto before = allFiles(game);
        FakeConsole console;
        console.keys(c.keys + "1\rx");
        runTool(console, game);
        const auto& shots = console.snapshots();
        ASSERT_GE(shots.size(), 3u);
        // The refusal is the second-to-last snapshot; the final menu comes after it.
        const std::string refusal = shots[shots.size() - 2];
        EXPECT_EQ(test::screenTextRow(refusal, 8).substr(7, c.shown.size()), c.shown);
        EXPECT_NE(refusal.find("Press [ENTER] to Continue...."), std::string::npos);
        // A refused rotation must change no file.
        EXPECT_EQ(allFiles(game), before);
    }
}

// Rotation with 5 regular and 3 bonus puzzles while TIRZO.SAV is a directory. This yields three
// snapshots (menu, failure message, menu), and the final menu still counts 5 and 3.
TEST(RotationTool, AFailedRotationIsShownAndTheMenuFollowsTheUnchangedFiles) {
    test::TempGameDir game;
    writeGame(game, 2, 5, 3);
    // dirSnapshot also records this directory, so the comparison covers it too.
    std::filesystem::create_directory(game.path() / "TIRZO.SAV");  // nothing can replace it
    const auto before = test::dirSnapshot(game.path());
    FakeConsole console;
    console.keys("1\rx");
    runTool(console, game);
    const auto& shots = console.snapshots();
    ASSERT_EQ(shots.size(), 3u);
    // The message starts at column 8 of row 8; only its first 50 characters are compared.
    EXPECT_EQ(test::screenTextRow(shots[1], 8).substr(7, 50), "The rotation could not be written: Cannot write TI");
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
    EXPECT_EQ(test::screenTextRow(shots[2], 7),
              frameWith(7, {{13, "Bonus  Puzzles:   3"}, {45, "Regular Puzzles:   5"}}));
}

// The game writes a player's completion while the operator rotates: during any of the
// step pauses (seconds each), or at any file step of the commit, in place or by
// replacing the file. The completion is credited by the rotation or kept for the next
// period, never lost, and the rotation goes through.
TEST(RotationTool, ACompletionTheGameWritesDuringTheRotationIsNeverLost) {
    // The console acts when the countdown reaches zero at a pause. Because pauseToAct starts at -1
    // and is decremented on every pause, an unset console never acts: -1 becomes -2, and so on.
    class GameDuringPauses : public FakeConsole {
    public:
        std::function<void()> atPause;
        int pauseToAct = -1;
        void pause(int seconds) override {
            if (pauseToAct-- == 0) atPause();
            FakeConsole::pause(seconds);
        }
    };
    // A first undisturbed run counts how many file steps FileFaults records in a whole rotation,
    // so the loop below can reach each of them.
    test::TempGameDir clean;
    writeGame(clean, 3, 5, 2);
    clean.write("TIRZO.SCO", crlf({"ANN, 300 ,YYY,N"}));
    FileFaults::clear();
    FakeConsole quiet;
    quiet.keys("1x");
    runTool(quiet, clean);
    const int steps = FileFaults::stepsSoFar();
    for (test::GameWrite how : {test::GameWrite::InPlace, test::GameWrite::ByReplacing}) {
        // The first eleven moments are the pauses (the reading of the configuration, the
        // ten steps), the others the file steps.
        for (int moment = 0; moment < 11 + steps; ++moment) {
            const std::string where = std::string(how == test::GameWrite::InPlace ? "in place" : "replacing") +
                                      ", moment " + std::to_string(moment);
            test::TempGameDir game;
            writeGame(game, 3, 5, 2);
            game.write("TIRZO.SCO", crlf({"ANN, 300 ,YYY,N"}));
            const auto write = [&] { test::writeCompletion(game.path(), "CAROL", how); };
            GameDuringPauses console;
            console.keys("1x");
            if (moment < 11) {
                console.atPause = write;
                console.pauseToAct = moment;
                // Clearing FileFaults makes sure no file-step action is left armed when the
                // completion is written at a pause.
                FileFaults::clear();
            } else {
                // File steps are numbered from 1, so moment 11 acts at step 1.
                FileFaults::actAt(moment - 10, write);
            }
            runTool(console, game);
            // Clearing after each run keeps an armed action from reaching the next iteration or
            // another test.
            FileFaults::clear();
            // The completion must be either credited by the rotation or kept for the next period.
            EXPECT_TRUE(test::completionKept(game.path(), "CAROL")) << where << ": the completion was lost";
            // The rotation still went through: the queue is the first three regular puzzles.
            EXPECT_EQ(game.read("TIRZO.QUE"), test::puzzles("P", 3)) << where << ": not rotated";
        }
    }
}

}  // namespace
}  // namespace pzl
