/*
 * Calls rotateSet directly on databases loaded from a temporary game directory and checks every
 * file it writes. The helper rotate loads both databases at capacities 600 and 100 and collects
 * each step message announced. The cases cover a full period change, the edges of the set size,
 * what the queue archives receive, and a step that fails partway, after which the directory must
 * be as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DirSnapshot.h"
#include "PlayFiles.h"
#include "RotationSteps.h"
#include "SetRotation.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;

// Thirty dots stand as the player name in reset score lines.
const std::string kDots(30, '.');

// The three settings are passed as text in the order score lines, set size, "1", as the game's
// configuration holds them.
GameConfig config(int scoreLines, int setSize) { return {std::to_string(scoreLines), std::to_string(setSize), "1"}; }

struct Rotated {
    std::vector<std::string> announced;
};

// Loads both databases from the game directory as the programs do and rotates.
Rotated rotate(const test::TempGameDir& game, const GameConfig& cfg) {
    PuzzleDatabase regular(PuzzleKind::Regular, 600), bonus(PuzzleKind::Bonus, 100);
    // EXPECT rather than ASSERT, so the rotation is still attempted and its own failures show.
    EXPECT_TRUE(readDatabase(game.dir(), regular));
    EXPECT_TRUE(readDatabase(game.dir(), bonus));
    Rotated result;
    // The callback keeps each step message in order, for comparison with the expected step list.
    rotateSet(game.dir(), regular, bonus, cfg,
              [&](std::string_view message) { result.announced.emplace_back(message); });
    return result;
}

// Set size 3 and two score lines: the first three regular puzzles become the queue, and the old
// queue is appended after the archive's existing line. One bonus puzzle moves on. Scores are
// credited to the hall of fame: BOB, second with 200, gains a second place and goes from 10 to 14
// points. The user, score and save files are reset.
TEST(SetRotation, MovesThePeriodOnFileByFile) {
    test::TempGameDir game;
    game.write("TIRZO.DAT", crlf({"P1,Thing", "P2,Place", "P3,Event", "P4,Thing", "P5,Person"}));
    game.write("TIRZO.QUE", crlf({"Q1,Thing", "Q2,Thing", "Q3,Thing"}));
    game.write("TIRZOQUE.OLD", crlf({"OLD,Thing"}));
    game.write("BONUS.DAT", crlf({"B1,Phrase", "B2,People"}));
    game.write("BONUS.QUE", crlf({"BQ,Phrase"}));
    game.write("TIRZO.SCO", crlf({"ANN, 300 ,YYY,N", "BOB, 200 ,YNY,N"}));
    game.write("TIRZO.HOF", crlf({"BOB                           ,1,0,0,0,0,10"}));
    game.write("TIRZO.USR", crlf({"ANN,01/02/26,3"}));
    game.write("TIRZO.SAV", crlf({"ANN, 5 , 6 ,X,Y, 7 ,Z, 8 "}));

    auto result = rotate(game, config(2, 3));

    EXPECT_EQ(result.announced, std::vector<std::string>(std::begin(test::kExpectedRotationSteps),
                                                         std::end(test::kExpectedRotationSteps)));
    EXPECT_EQ(game.read("TIRZOQUE.OLD"), crlf({"OLD,Thing", "Q1,Thing", "Q2,Thing", "Q3,Thing"}));
    EXPECT_EQ(game.read("TIRZO.QUE"), crlf({"P1,Thing", "P2,Place", "P3,Event"}));
    EXPECT_EQ(game.read("TIRZO.DAT"), crlf({"P4,Thing", "P5,Person"}));
    EXPECT_EQ(game.read("BONUSQUE.OLD"), crlf({"BQ,Phrase"}));
    EXPECT_EQ(game.read("BONUS.QUE"), crlf({"B1,Phrase"}));
    EXPECT_EQ(game.read("BONUS.DAT"), crlf({"B2,People"}));
    EXPECT_EQ(game.read("TIRZO.USR"), "NONE,00/00/00,0\r\n");
    // Each reset score line has one N per puzzle in the set: three for set size 3.
    EXPECT_EQ(game.read("TIRZO.SCO"), crlf({kDots + ", 0 ,NNN,N", kDots + ", 0 ,NNN,N"}));
    EXPECT_EQ(game.read("TIRZO.HOF"),
              crlf({"BOB                           ,1, 1,0,0,0, 14", "ANN                           ,1,0,0,0,0, 10"}));
    EXPECT_EQ(game.read("TIRZO.SAV"), "NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 \r\n");
}

TEST(SetRotation, EdgesOfTheSetSizeAndTheDatabases) {
    struct Case {
        const char* what;
        int scoreLines, setSize;
        std::string regular, bonus;
        std::string queue, dat, bonusQueue, bonusDat, scores;
    };
    // With set size 0 no regular puzzle moves, but one bonus puzzle still does, and the score
    // line's flag field is empty. A score-line count of 0 writes an empty score file. A database
    // of exactly the set size empties TIRZO.DAT.
    const Case cases[] = {
        {"set size 0", 1, 0, crlf({"P1,T", "P2,T"}), crlf({"B1,T"}), "", crlf({"P1,T", "P2,T"}), crlf({"B1,T"}), "",
         crlf({kDots + ", 0 ,,N"})},
        {"score-line count 0", 0, 1, crlf({"P1,T", "P2,T"}), crlf({"B1,T", "B2,T"}), crlf({"P1,T"}), crlf({"P2,T"}),
         crlf({"B1,T"}), crlf({"B2,T"}), ""},
        {"database of exactly the set size", 1, 2, crlf({"P1,T", "P2,T"}), crlf({"B1,T"}), crlf({"P1,T", "P2,T"}), "",
         crlf({"B1,T"}), "", crlf({kDots + ", 0 ,NN,N"})},
        {"one puzzle more than the set size", 1, 2, crlf({"P1,T", "P2,T", "P3,T"}), crlf({"B1,T"}),
         crlf({"P1,T", "P2,T"}), crlf({"P3,T"}), crlf({"B1,T"}), "", crlf({kDots + ", 0 ,NN,N"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        game.write("TIRZO.DAT", c.regular);
        game.write("BONUS.DAT", c.bonus);
        rotate(game, config(c.scoreLines, c.setSize));
        EXPECT_EQ(game.read("TIRZO.QUE"), c.queue);
        EXPECT_EQ(game.read("TIRZO.DAT"), c.dat);
        EXPECT_EQ(game.read("BONUS.QUE"), c.bonusQueue);
        EXPECT_EQ(game.read("BONUS.DAT"), c.bonusDat);
        EXPECT_EQ(game.read("TIRZO.SCO"), c.scores);
    }
}

// Set size 3 with no score lines. TIRZO.HOF comes out empty because there is no score file to
// credit.
TEST(SetRotation, ArchivesOnlyWhatTheQueuesHold) {
    struct Case {
        const char* what;
        const char* queue;  // nullptr: no TIRZO.QUE
        const char* bonusQueue;
        std::string archived, bonusArchived;
    };
    // Only the first set-size entries of the regular queue are archived, and one of the bonus
    // queue. Entries with no text are skipped, and a text missing its category gets an empty one
    // after its comma.
    const Case cases[] = {
        {"missing queues and archives", nullptr, nullptr, "", ""},
        {"fewer entries than the set size", "Q1,T\r\n", "", crlf({"Q1,T"}), ""},
        {"more entries than the set size", "Q1,T\r\nQ2,T\r\nQ3,T\r\nQ4,T\r\n", "BQ,T\r\nBR,T\r\n",
         crlf({"Q1,T", "Q2,T", "Q3,T"}), crlf({"BQ,T"})},
        // Lines written from empty positions hold no puzzle and are not archived.
        {"empty entries", ",\r\nQ2,T\r\n,\r\n", ",\r\n", crlf({"Q2,T"}), ""},
        // A last entry cut short keeps its text.
        {"a text without its category", "Q1,T\r\nQ2\r\n", "BQ", crlf({"Q1,T", "Q2,"}), crlf({"BQ,"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        game.write("TIRZO.DAT", crlf({"P1,T", "P2,T", "P3,T"}));
        game.write("BONUS.DAT", crlf({"B1,T"}));
        if (c.queue) game.write("TIRZO.QUE", c.queue);
        if (c.bonusQueue) game.write("BONUS.QUE", c.bonusQueue);
        rotate(game, config(0, 3));
        EXPECT_EQ(game.read("TIRZOQUE.OLD"), c.archived);
        EXPECT_EQ(game.read("BONUSQUE.OLD"), c.bonusArchived);
        EXPECT_EQ(game.read("TIRZO.HOF"), "");
    }
}

// BONUS.QUE is a directory, so reading it at step 3 fails. The error must name the step and say no
// file was changed, and the directory must stay exactly as it was.
TEST(SetRotation, AFailedStepStopsTheRotationAndChangesNoFile) {
    test::TempGameDir game;
    game.write("TIRZO.DAT", crlf({"P1,T", "P2,T"}));
    game.write("BONUS.DAT", crlf({"B1,T"}));
    game.write("TIRZO.QUE", crlf({"Q1,T"}));
    std::filesystem::create_directory(game.path() / "BONUS.QUE");  // step 3 cannot read it
    const auto before = test::dirSnapshot(game.path());

    try {
        rotate(game, config(1, 1));
        FAIL() << "the rotation went on";
    } catch (const OperatorError& e) {
        const std::string message = e.what();
        // rfind(..., 0) == 0 checks that the message starts with this text.
        EXPECT_EQ(
            message.rfind("The rotation stopped at step 3 (Remove/Save Old Bonus Puzzle): Cannot read BONUS.QUE", 0),
            0u)
            << message;
        // 20 is the length of "No file was changed.".
        EXPECT_EQ(message.substr(message.size() - 20), "No file was changed.") << message;
    }
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

}  // namespace
}  // namespace pzl
