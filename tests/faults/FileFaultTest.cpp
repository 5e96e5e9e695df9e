// A write, flush, rename or deletion that fails, or a crash, at every point of each
// operation that changes the game's files: afterwards, once the next start has run its
// recovery, the whole directory is byte for byte its old state or its new one, with no
// stray file, and a failure that left the old state said that no file was changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "DirSnapshot.h"
#include "DuplicateCheckTool.h"
#include "FileFaults.h"
#include "ImportTool.h"
#include "InitTool.h"
#include "Recovery.h"
#include "RecycleTool.h"
#include "RestorePoints.h"
#include "ScriptedTool.h"
#include "SetRotation.h"
#include "SimulatedGame.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;
using Files = std::map<std::string, std::string>;

// A game in its second period: settings, both databases, the queues and the archives.
void writeGame(const test::TempGameDir& game) {
    test::writeToolGame(game,
                        test::puzzles("REGULAR ", 1, 5, test::kThingSlot) +
                            test::puzzles("REGULAR ", 1, 2, test::kThingSlot),  // two duplicates
                        test::puzzles("BONUS ", 1, 3, test::kThingSlot));
    game.write("GAME.CFG", test::gameConfig("2", "3", "0"));
    game.write("TIRZO.QUE", test::puzzles("QUEUED ", 1, 3, test::kThingSlot));
    game.write("BONUS.QUE", test::puzzles("BONUS QUEUED ", 1, 1, test::kThingSlot));
    game.write("TIRZOQUE.OLD", test::puzzles("PLAYED ", 1, 2, test::kThingSlot));
    game.write("BONUSQUE.OLD", test::puzzles("BONUS PLAYED ", 1, 1, test::kThingSlot));
    game.write("TIRZO.SCO", crlf({"ANN, 10 ,YYY,N", "BOB, 5 ,YNY,N"}));
    game.write("TIRZO.HOF", crlf({"ANN                           ,1,0,0,0,0,10"}));
    game.write("IMPORT.TXT", test::puzzles("IMPORTED ", 1, 4, test::kThingSlot));
}

// What an operation said when it failed: the rotation's exception, or a tool's screens.
using Said = std::string;

struct Operation {
    const char* name;
    std::function<Said(const test::TempGameDir&)> run;
    // Brings the game to where the operation starts, before the faults are armed.
    std::function<void(const test::TempGameDir&)> prepare = {};
};

Said rotate(const test::TempGameDir& game) {
    PuzzleDatabase regular(PuzzleKind::Regular, 600), bonus(PuzzleKind::Bonus, 100);
    readDatabase(game.dir(), regular);
    readDatabase(game.dir(), bonus);
    try {
        rotateSet(game.dir(), regular, bonus, GameConfig{"2", "3", "0"}, [](std::string_view) {});
    } catch (const OperatorError& e) {
        return e.what();
    }
    return {};
}

const Operation kOperations[] = {
    {"rotation", rotate},
    {"initialisation",
     [](const test::TempGameDir& game) {
         return test::runScripted("1y", [&](Console& c) { return InitTool(c, game.dir()).run(); });
     }},
    {"import",
     [](const test::TempGameDir& game) {
         return test::runScripted(
             "1R|~X", [&](Console& c) { return ImportTool(c, game.dir()).run(); }, "IMPORT.TXT");
     }},
    {"duplicate deletion",
     [](const test::TempGameDir& game) {
         return test::runScripted("1~~X", [&](Console& c) { return DuplicateCheckTool(c, game.dir()).run(); });
     }},
    {"merge",
     [](const test::TempGameDir& game) {
         return test::runScripted("1~X", [&](Console& c) { return RecycleTool(c, game.dir()).run(); });
     }},
    {"restore of a rotation",
     [](const test::TempGameDir& game) -> Said {
         try {
             restoreTo(game.dir(), 1);
         } catch (const OperatorError& e) {
             return e.what();
         }
         return {};
     },
     [](const test::TempGameDir& game) { rotate(game); }},
};

TEST(FileFaults, EveryOperationLeavesTheWholeOldStateOrTheWholeNewOneWhereverAStepFailsOrCrashes) {
    for (const Operation& op : kOperations) {
        test::TempGameDir clean;
        writeGame(clean);
        if (op.prepare) op.prepare(clean);
        const Files before = test::dirSnapshot(clean.path());
        const Files pointsBefore = test::restorePointsSnapshot(clean.path());
        FileFaults::clear();
        op.run(clean);
        const int steps = FileFaults::stepsSoFar();
        const Files after = test::dirSnapshot(clean.path());
        const Files pointsAfter = test::restorePointsSnapshot(clean.path());
        ASSERT_NE(pointsAfter, pointsBefore) << op.name << " kept no restore point";
        ASSERT_NE(before, after) << op.name << " changed nothing: the fixture does not exercise it";

        for (bool crash : {false, true}) {
            for (int n = 1; n <= steps; ++n) {
                const std::string where =
                    std::string(op.name) + (crash ? ", crash at step " : ", failing step ") + std::to_string(n);
                test::TempGameDir game;
                writeGame(game);
                if (op.prepare) op.prepare(game);
                Said said;
                if (crash) {
                    FileFaults::crashAt(n);
                    EXPECT_THROW(op.run(game), FileFaults::Crash) << where;
                } else {
                    FileFaults::failAt(n);
                    said = op.run(game);
                }
                FileFaults::clear();
                // A failure cleans up after itself; a crash leaves its files to the next start.
                if (!crash) {
                    const Files failed = test::dirSnapshot(game.path());
                    EXPECT_TRUE(failed == before || failed == after) << where << ": a mix, or a stray file";
                    if (failed == before) {
                        EXPECT_NE(said.find("No file was changed."), std::string::npos) << where << ": " << said;
                    }
                }
                recoverInterruptedChanges(game.dir());
                const Files recovered = test::dirSnapshot(game.path());
                EXPECT_TRUE(recovered == before || recovered == after) << where << ": a mix, or a stray file";
                // The restore point comes and goes with the change, whole.
                const Files points = test::restorePointsSnapshot(game.path());
                if (recovered == before) {
                    EXPECT_EQ(points, pointsBefore) << where << ": a restore point without its change";
                } else if (recovered == after) {
                    EXPECT_EQ(points, pointsAfter) << where;
                }
            }
        }
    }
}

// A power cut can keep the journal and lose what the restore point wrote (its record,
// a second name of a kept file). Recovery then completes the change but never publishes
// the point, and every restore afterwards is exact or refused with nothing changed.
TEST(FileFaults, ARestorePointWhoseWritesWereLostIsNeverPublishedAndNoRestoreGoesWrong) {
    namespace fs = std::filesystem;
    test::TempGameDir clean;
    writeGame(clean);
    const Files beforeFirst = test::dirSnapshot(clean.path());
    rotate(clean);
    FileFaults::clear();
    rotate(clean);
    const int steps = FileFaults::stepsSoFar();
    int lost = 0;
    for (int n = 1; n <= steps; ++n) {
        const std::string where = "crash at step " + std::to_string(n);
        test::TempGameDir game;
        writeGame(game);
        rotate(game);
        FileFaults::crashAt(n);
        EXPECT_THROW(rotate(game), FileFaults::Crash) << where;
        FileFaults::clear();
        const fs::path unfinished = game.path() / ".pzlrestore" / "2.new";
        bool journalled = false;
        for (const auto& entry : fs::directory_iterator(game.path()))
            journalled = journalled || entry.path().filename().string().rfind(".pzljournal.", 0) == 0;
        const bool damaged = journalled && fs::exists(unfinished / "MANIFEST");
        if (damaged) {
            fs::resize_file(unfinished / "MANIFEST", 0);
            fs::remove(unfinished / "TIRZO.DAT");
            ++lost;
        }
        recoverInterruptedChanges(game.dir());
        for (const RestorePoint& point : listRestorePoints(game.dir()))
            EXPECT_TRUE(!damaged || point.id != 2 || !point.damage.empty())
                << where << ": the lost point was published";
        const Files recovered = test::dirSnapshot(game.path());
        try {
            restoreTo(game.dir(), 1);
            EXPECT_EQ(test::dirSnapshot(game.path()), beforeFirst) << where << ": a restore that is not exact";
        } catch (const OperatorError& e) {
            EXPECT_EQ(test::dirSnapshot(game.path()), recovered) << where << ": " << e.what();
        }
    }
    EXPECT_GT(lost, 0) << "no step left a journal with its restore point: the fixture does not exercise it";
}

// A crash anywhere in a rotation, then the game writes the score file before the next
// start: recovery still leaves every other file wholly old or wholly new, never half of
// the rotation, whatever the game did to the one file it writes.
TEST(FileFaults, AGameWriteBetweenACrashAndTheNextStartNeverLeavesHalfARotation) {
    test::TempGameDir clean;
    writeGame(clean);
    const auto withoutScores = [](Files files) {
        files.erase("TIRZO.SCO");
        return files;
    };
    const Files before = withoutScores(test::dirSnapshot(clean.path()));
    FileFaults::clear();
    rotate(clean);
    const int steps = FileFaults::stepsSoFar();
    const Files after = withoutScores(test::dirSnapshot(clean.path()));
    for (int n = 1; n <= steps; ++n) {
        const std::string where = "crash at step " + std::to_string(n);
        test::TempGameDir game;
        writeGame(game);
        FileFaults::crashAt(n);
        EXPECT_THROW(rotate(game), FileFaults::Crash) << where;
        FileFaults::clear();
        test::writeCompletion(game.path(), "CAROL", test::GameWrite::InPlace);
        recoverInterruptedChanges(game.dir());
        const Files recovered = withoutScores(test::dirSnapshot(game.path()));
        EXPECT_TRUE(recovered == before || recovered == after) << where << ": a mix, or a stray file";
    }
}

}  // namespace
}  // namespace pzl
