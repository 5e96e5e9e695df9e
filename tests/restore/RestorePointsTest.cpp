// Restore points: every operation can be undone, byte for byte, and the undoing too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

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
    // Nine regular and three bonus puzzles, three queued regular and one queued bonus, two score
    // lines and an empty TIRZO.HOF.
    test::writeToolGame(game, test::puzzles("REGULAR ", 9), test::puzzles("BONUS ", 3));
    game.write("GAME.CFG", test::gameConfig("2", "3", "0"));
    game.write("TIRZO.QUE", test::puzzles("QUEUED ", 3));
    game.write("BONUS.QUE", test::puzzles("BONUS QUEUED ", 1));
    game.write("TIRZO.SCO", test::crlf({"ANN, 10 ,YYY,N", "BOB, 5 ,YNY,N"}));
    game.write("TIRZO.HOF", "");
}

void rotate(const test::TempGameDir& game) {
    // Capacities are 600 and 100; both databases are read before rotateSet, whose message callback
    // does nothing.
    PuzzleDatabase regular(PuzzleKind::Regular, 600), bonus(PuzzleKind::Bonus, 100);
    readDatabase(game.dir(), regular);
    readDatabase(game.dir(), bonus);
    rotateSet(game.dir(), regular, bonus, GameConfig{"2", "3", "0"}, [](std::string_view) {});
}

std::vector<std::uint64_t> ids(const test::TempGameDir& game) {
    std::vector<std::uint64_t> out;
    // Points come back newest first, so the ids are in descending order.
    for (const RestorePoint& point : listRestorePoints(game.dir())) out.push_back(point.id);
    return out;
}

TEST(RestorePoints, TwoRotationsUndoneByTheFirstPointAndTheRestoreUndoneInTurn) {
    // Each restore point records this program name as its maker.
    setProgramName("PZLCHANG");
    test::TempGameDir game;
    writeGame(game);
    const Files beforeFirst = test::dirSnapshot(game.path());
    rotate(game);
    rotate(game);
    const Files afterSecond = test::dirSnapshot(game.path());
    // Two rotations make points 1 and 2, listed newest first.
    ASSERT_EQ(ids(game), (std::vector<std::uint64_t>{2, 1}));
    const RestorePoint first = listRestorePoints(game.dir()).back();
    EXPECT_EQ(first.program, "PZLCHANG");
    EXPECT_EQ(first.operation, "set rotation");
    // The first point keeps the six files the rotation replaced and lists the four it created,
    // which the restore below must remove to match the earlier snapshot.
    EXPECT_EQ(first.kept,
              (std::vector<std::string>{"TIRZO.HOF", "TIRZO.SCO", "TIRZO.QUE", "TIRZO.DAT", "BONUS.QUE", "BONUS.DAT"}));
    EXPECT_EQ(first.created, (std::vector<std::string>{"TIRZOQUE.OLD", "TIRZO.USR", "BONUSQUE.OLD", "TIRZO.SAV"}));

    // Restoring point 1 undoes both rotations at once.
    restoreTo(game.dir(), 1);
    EXPECT_EQ(test::dirSnapshot(game.path()), beforeFirst);
    const RestorePoint restore = listRestorePoints(game.dir()).front();
    // The restore takes the next id, 3, as a point of its own.
    EXPECT_EQ(restore.id, 3);
    EXPECT_EQ(restore.operation, "restore of point 1");
    // The text line for a point starts with its id and two spaces.
    EXPECT_EQ(restorePointLine(restore, 0).rfind("3  ", 0), 0u);

    // Restoring point 3 undoes the restore and brings back the state after the second rotation.
    restoreTo(game.dir(), 3);
    EXPECT_EQ(test::dirSnapshot(game.path()), afterSecond);
}

TEST(RestorePoints, AnInitialisationIsUndone) {
    test::TempGameDir game;
    writeGame(game);
    const Files before = test::dirSnapshot(game.path());
    // Keys 1 then y drive the tool; the run must change the directory.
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
    // With a keep count of 3, five commits leave only points 5, 4 and 3.
    for (int i = 1; i <= 5; ++i)
        commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", test::puzzles("P", i)); });
    EXPECT_EQ(ids(game), (std::vector<std::uint64_t>{5, 4, 3}));
    ::setenv("PZL_RESTORE_POINTS", "0", 1);
    // With a count of 0 this commit makes no point, yet its change to TIRZO.DAT still happens.
    commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", test::puzzles("P", 6)); });
    EXPECT_EQ(ids(game), (std::vector<std::uint64_t>{5, 4, 3}));  // none kept, none pruned
    ::unsetenv("PZL_RESTORE_POINTS");
    // Restoring point 3 undoes 4 and 5 and the change that kept none: P1 and P2 were there.
    restoreTo(game.dir(), 3);
    EXPECT_EQ(game.read("TIRZO.DAT"), test::puzzles("P", 2));
}

// Points made by hand, altered, lost or planted: every restore that would need one is
// refused, naming it, with nothing changed inside the directory or outside it.
TEST(RestorePoints, APointThatIsNotWholeOrNotTheSuitesIsRefusedWithNothingChanged) {
    namespace fs = std::filesystem;
    // Each case has a label, a function that alters the game directory, point 2's folder or the
    // outside folder, and the text the error must contain.
    struct Case {
        const char* what;
        std::function<void(const test::TempGameDir& game, const fs::path& point, const fs::path& outside)> alter;
        const char* said;
    };
    const Case cases[] = {
        {"its kept file deleted", [](auto&, const fs::path& p, auto&) { fs::remove(p / "TIRZO.DAT"); },
         "Restore point 2 in GAME is damaged or incomplete (TIRZO.DAT is missing from it)"},
        {"its kept file changed in place",
         [](auto&, const fs::path& p, auto&) {
             // Opening with in as well as out does not truncate, so one byte is overwritten and
             // the length stays the same; only a check of the content can catch this.
             std::ofstream(p / "TIRZO.QUE", std::ios::binary | std::ios::in) << "X";
         },
         "Restore point 2 in GAME is damaged or incomplete (TIRZO.QUE in it is not the content it kept)"},
        {"its kept file a link to a private file elsewhere",
         [](auto&, const fs::path& p, const fs::path& outside) {
             fs::remove(p / "TIRZO.DAT");
             // The kept file is replaced by a link to an owner-only file outside the game
             // directory.
             fs::create_symlink(outside / "secret", p / "TIRZO.DAT");
         },
         "it is a link, where the suite keeps only files of its own"},
        {"its record naming a file outside",
         [](auto&, const fs::path& p, auto&) {
             // The rewritten record names a kept path that climbs out of the point's folder.
             std::ofstream(p / "MANIFEST", std::ios::binary | std::ios::trunc)
                 << "PZL-RESTORE-POINT 2\nwhen x\nprogram P\noperation import\nkept ../secret 7 0000000000000000\nend\n";
         },
         "Restore point 2 in GAME is damaged or incomplete (its record names \"../secret 7 0000000000000000\")"},
        {"its folder writable by every user",
         [](auto&, const fs::path& p, auto&) { fs::permissions(p, fs::perms::others_write, fs::perm_options::add); },
         "Restore point 2 in GAME is damaged or incomplete (any user may write to it)"},
        {"its folder gone, a gap between the points", [](auto&, const fs::path& p, auto&) { fs::remove_all(p); },
         "Restore point 2 in GAME is damaged or incomplete (it is missing)"},
        {"the folder of the points a link to another folder",
         [](const test::TempGameDir& g, auto&, const fs::path& outside) {
             // The whole folder of points moves outside, and a link is left in its place.
             fs::rename(g.path() / ".pzlrestore", outside / "points");
             fs::create_symlink(outside / "points", g.path() / ".pzlrestore");
         },
         "The folder of the restore points, GAME/.pzlrestore, is not the suite's: it is a link, not a folder of the "
         "suite's"},
    };
    for (const Case& c : cases) {
        test::TempGameDir game, outside;
        writeGame(game);
        // Three rotations make points 1, 2 and 3; restoring to point 1 also needs point 2, which
        // each case alters.
        for (int i = 0; i < 3; ++i) rotate(game);
        outside.write("secret", "PRIVATE\r\n");
        fs::permissions(outside.path() / "secret", fs::perms::owner_read | fs::perms::owner_write);
        c.alter(game, restorePointFolder(game.dir(), 2), outside.path());
        const Files before = test::dirSnapshot(game.path());
        const Files outsideBefore = test::dirSnapshot(outside.path());
        std::string expected = c.said;
        // Every GAME in the expected text is replaced by the game directory's path.
        for (std::string::size_type at; (at = expected.find("GAME")) != std::string::npos;)
            expected.replace(at, 4, game.path().string());
        // The restore must throw OperatorError; reaching the next line means it went through.
        try {
            restoreTo(game.dir(), 1);
            ADD_FAILURE() << c.what << ": restored";
        } catch (const OperatorError& e) {
            // The same message must hold both the cause and the statement that nothing was
            // changed.
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("Nothing was changed."), std::string::npos) << e.what();
        }
        // Both directories must be exactly as they were after the alteration.
        EXPECT_EQ(test::dirSnapshot(game.path()), before) << c.what;
        EXPECT_EQ(test::dirSnapshot(outside.path()), outsideBefore) << c.what;
    }
}

// Folders the suite did not make are passed over with a note; a huge number is a point
// like any other, and the next one follows it.
TEST(RestorePoints, FoldersOfAnyNameNeverStopTheNextPoint) {
    test::TempGameDir game;
    commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", test::puzzles("P", 1)); });
    // A recordless folder named as point 999999999, a number too long for an id, and a name that
    // is not a number.
    std::filesystem::create_directory(restorePointFolder(game.dir(), 999999999));
    std::filesystem::create_directory(game.path() / ".pzlrestore" / "99999999999999999999999");
    std::filesystem::create_directory(game.path() / ".pzlrestore" / "backup");
    commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", test::puzzles("P", 2)); });
    // The next commit takes the highest id plus one, 1000000000; the folders that are not points
    // play no part.
    EXPECT_EQ(ids(game), (std::vector<std::uint64_t>{1000000000, 999999999, 1}));
    // The recordless folder is listed as a damaged point.
    EXPECT_EQ(restorePointLine(listRestorePoints(game.dir())[1], 1), "999999999  (damaged: it has no record)");
    const auto notes = restoreFolderNotes(game.dir());
    // Two notes: one for the number that is too long and one for backup.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], "note: " + (game.path() / ".pzlrestore" / "99999999999999999999999").string() +
                            " is not a restore point of the suite's; it is passed over and left as it is.");
    // Restoring the newest point succeeds, since nothing stands between it and the present state.
    restoreTo(game.dir(), 1000000000);
    EXPECT_EQ(game.read("TIRZO.DAT"), test::puzzles("P", 1));
    EXPECT_THROW(restoreTo(game.dir(), 1), OperatorError);  // the point without a record stands between
}

TEST(RestorePoints, TheProgramListsThemAndRestoresOnlyWhenNoSessionHoldsTheFiles) {
    test::TempGameDir game;
    writeGame(game);
    // Points made from here on record PZLEVENT as their program.
    setProgramName("PZLEVENT");
    rotate(game);
    const Files rotated = test::dirSnapshot(game.path());

    auto listed = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore-points"});
    EXPECT_EQ(listed.status, 0);
    // The text listing starts with the id and two spaces; program and operation follow later on
    // the line.
    EXPECT_EQ(listed.output.rfind("1  ", 0), 0u) << listed.output;
    EXPECT_NE(listed.output.find("  PZLEVENT  set rotation  files: "), std::string::npos) << listed.output;

    {
        // While this lock is held, the restore exits with 1 and changes nothing.
        auto menu = SessionLock::acquire(game.dir());  // an operator in the menu
        auto refused = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", "1"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.errors.find("are in use by an operator session"), std::string::npos) << refused.errors;
        EXPECT_EQ(test::dirSnapshot(game.path()), rotated);
    }
    auto restored = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", "1"});
    EXPECT_EQ(restored.status, 0) << restored.errors;
    // Success names the new point and, since the restored set is due, advises holding it.
    EXPECT_EQ(restored.output,
              "The game files are as they were before restore point 1. This restore is itself restore point 2: "
              "PZLMAINT --restore 2 undoes it.\n"
              "The set brought back is due (1 completion, quota 0): the next scheduled run of PZLEVENT would rotate "
              "it again. To keep it, run PZLEVENT --hold now; PZLEVENT --resume lets the schedule go on.\n");
    // Held, the restore has nothing to advise.
    test::runBuiltProgram("PZLEVENT", game.path(), {"--hold"});
    // Once the set is held, the restore prints no due warning.
    EXPECT_EQ(test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", "2"}).output.find("is due"),
              std::string::npos);
    const auto asJson = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore-points", "--json"});
    EXPECT_EQ(asJson.status, 0) << asJson.errors;
    // The JSON array begins with the newest point, 3, the restore just made.
    EXPECT_EQ(asJson.output.rfind("[{\"restorePoint\":3,\"time\":\"", 0), 0u) << asJson.output;
    EXPECT_NE(asJson.output.find(",\"program\":\"PZLMAINT\",\"operation\":\"restore of point 2\","), std::string::npos)
        << asJson.output;
    // Without the control file (the menu deletes it when left), the undone rotation says it.
    test::runBuiltProgram("PZLEVENT", game.path(), {"--resume"});
    // With no control file the due message takes its other form.
    std::filesystem::remove(game.path() / "PZLCNTL.DAT");
    const auto undone = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", "1"});
    EXPECT_EQ(undone.status, 0) << undone.errors;
    EXPECT_NE(undone.output.find("\nThis undid a set rotation, so the set brought back was due: the next scheduled "
                                 "run of PZLEVENT would rotate it again."),
              std::string::npos)
        << undone.output;
    auto bad = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", "one"});
    // An id that is not a number is a usage error, status 2.
    EXPECT_EQ(bad.status, 2);
}

}  // namespace
}  // namespace pzl
