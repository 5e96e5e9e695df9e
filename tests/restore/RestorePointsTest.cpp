// Restore points: every operation can be undone, byte for byte, and the undoing too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "InitTool.h"
#include "PuzzleDatabase.h"
#include "RestorePoints.h"
#include "ScriptedTool.h"
#include "SessionLock.h"
#include "SetRotation.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

using Files = std::map<std::string, std::string>;

// A game in its second period, as the rotation finds it.
void writeGame(const test::TempGameDir& game) {
    test::writeToolGame(game, test::puzzles("REGULAR ", 9), test::puzzles("BONUS ", 3));
    game.write("GAME.CFG", test::gameConfig("2", "3", "0"));
    game.write("TIRZO.QUE", test::puzzles("QUEUED ", 3));
    game.write("BONUS.QUE", test::puzzles("BONUS QUEUED ", 1));
    game.write("TIRZO.SCO", test::crlf({"ANN, 10 ,YYY,N", "BOB, 5 ,YNY,N"}));
    game.write("TIRZO.HOF", "");
}

void rotate(const test::TempGameDir& game) {
    PuzzleDatabase regular(PuzzleKind::Regular, 600), bonus(PuzzleKind::Bonus, 100);
    readDatabase(game.dir(), regular);
    readDatabase(game.dir(), bonus);
    rotateSet(game.dir(), regular, bonus, GameConfig{"2", "3", "0"}, [](std::string_view) {});
}

std::vector<int> ids(const test::TempGameDir& game) {
    std::vector<int> out;
    for (const RestorePoint& point : listRestorePoints(game.dir())) out.push_back(point.id);
    return out;
}

TEST(RestorePoints, TwoRotationsUndoneByTheFirstPointAndTheRestoreUndoneInTurn) {
    setProgramName("PZLCHANG");
    test::TempGameDir game;
    writeGame(game);
    const Files beforeFirst = test::dirSnapshot(game.path());
    rotate(game);
    rotate(game);
    const Files afterSecond = test::dirSnapshot(game.path());
    ASSERT_EQ(ids(game), (std::vector<int>{2, 1}));
    const RestorePoint first = listRestorePoints(game.dir()).back();
    EXPECT_EQ(first.program, "PZLCHANG");
    EXPECT_EQ(first.operation, "set rotation");
    EXPECT_EQ(first.kept,
              (std::vector<std::string>{"TIRZO.HOF", "TIRZO.SCO", "TIRZO.QUE", "TIRZO.DAT", "BONUS.QUE", "BONUS.DAT"}));
    EXPECT_EQ(first.created, (std::vector<std::string>{"TIRZOQUE.OLD", "TIRZO.USR", "BONUSQUE.OLD", "TIRZO.SAV"}));

    restoreTo(game.dir(), 1);
    EXPECT_EQ(test::dirSnapshot(game.path()), beforeFirst);
    const RestorePoint restore = listRestorePoints(game.dir()).front();
    EXPECT_EQ(restore.id, 3);
    EXPECT_EQ(restore.operation, "restore of point 1");
    EXPECT_EQ(restorePointLine(restore, 0).rfind("3  ", 0), 0u);

    restoreTo(game.dir(), 3);
    EXPECT_EQ(test::dirSnapshot(game.path()), afterSecond);
}

TEST(RestorePoints, AnInitialisationIsUndone) {
    test::TempGameDir game;
    writeGame(game);
    const Files before = test::dirSnapshot(game.path());
    test::runScripted("1y", [&](Console& console) { return InitTool(console, game.dir()).run(); });
    ASSERT_NE(test::dirSnapshot(game.path()), before);
    const RestorePoint point = listRestorePoints(game.dir()).front();
    EXPECT_EQ(point.operation, "initialisation");
    EXPECT_EQ(point.created, (std::vector<std::string>{"TIRZO.CAT", "TIRZO.USR", "TIRZO.SAV"}));
    restoreTo(game.dir(), point.id);
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

TEST(RestorePoints, TheNewestAreKeptAndTheOldestPruned) {
    test::TempGameDir game;
    ::setenv("PZL_RESTORE_POINTS", "3", 1);
    for (int i = 1; i <= 5; ++i)
        commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", test::puzzles("P", i)); });
    EXPECT_EQ(ids(game), (std::vector<int>{5, 4, 3}));
    ::setenv("PZL_RESTORE_POINTS", "0", 1);
    commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", test::puzzles("P", 6)); });
    EXPECT_EQ(ids(game), (std::vector<int>{5, 4, 3}));  // none kept, none pruned
    ::unsetenv("PZL_RESTORE_POINTS");
    // Restoring point 3 undoes 4 and 5 and the change that kept none: P1 and P2 were there.
    restoreTo(game.dir(), 3);
    EXPECT_EQ(game.read("TIRZO.DAT"), test::puzzles("P", 2));
}

TEST(RestorePoints, ADamagedPointIsRefusedWithNothingChanged) {
    test::TempGameDir game;
    writeGame(game);
    rotate(game);
    rotate(game);
    std::filesystem::remove(restorePointFolder(game.dir(), 2) / "TIRZO.DAT");
    const Files before = test::dirSnapshot(game.path());
    try {
        restoreTo(game.dir(), 1);
        ADD_FAILURE() << "restored";
    } catch (const OperatorError& e) {
        EXPECT_NE(std::string(e.what()).find("Restore point 2 in " + game.path().string() +
                                             " is damaged or incomplete (TIRZO.DAT is missing from it)"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
    EXPECT_EQ(ids(game), (std::vector<int>{2, 1}));
}

TEST(RestorePoints, TheProgramListsThemAndRestoresOnlyWhenNoSessionHoldsTheFiles) {
    test::TempGameDir game;
    writeGame(game);
    setProgramName("PZLEVENT");
    rotate(game);
    const Files rotated = test::dirSnapshot(game.path());

    auto listed = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore-points"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output.rfind("1  ", 0), 0u) << listed.output;
    EXPECT_NE(listed.output.find("  PZLEVENT  set rotation  files: "), std::string::npos) << listed.output;

    {
        auto menu = SessionLock::acquire(game.dir());  // an operator in the menu
        auto refused = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", "1"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.errors.find("are in use by an operator session"), std::string::npos) << refused.errors;
        EXPECT_EQ(test::dirSnapshot(game.path()), rotated);
    }
    auto restored = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", "1"});
    EXPECT_EQ(restored.status, 0) << restored.errors;
    EXPECT_EQ(restored.output,
              "The game files are as they were before restore point 1. This restore is itself restore point 2: "
              "PZLMAINT --restore 2 undoes it.\n");
    auto bad = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", "one"});
    EXPECT_EQ(bad.status, 2);
}

}  // namespace
}  // namespace pzl
