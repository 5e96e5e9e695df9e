// PZLEVENT as a scheduled job starts it: empty environment, no standard input.
#include <gtest/gtest.h>

#include <filesystem>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "SessionLock.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;

test::ProgramResult runEvent(const test::TempGameDir& game, const std::vector<std::string>& arguments) {
    // PZLEVENT runs in the game directory with the given arguments and nothing else, as a
    // scheduled job would start it.
    return test::runBuiltProgram("PZLEVENT", game.path(), arguments);
}

void writeGame(const test::TempGameDir& game) {
    // A lower-case configuration name; the program reports names in capitals.
    game.write("game.cfg", test::gameConfig("1", "2", "1"));
    game.write("TIRZO.DAT", crlf({"P1,Thing", "P2,Thing", "P3,Thing"}));
    game.write("BONUS.DAT", crlf({"B1,Thing"}));
    game.write("TIRZO.SCO", crlf({"ANN, 10 ,YY,N"}));
}

TEST(EventProgram, RotatesWithoutTerminalEnvironmentOrInput) {
    test::TempGameDir game;
    writeGame(game);
    // The set is due, so the run rotates.
    auto run = runEvent(game, {"game.cfg"});
    EXPECT_EQ(run.status, 0) << run.output;
    // 31 is the length of the leading newline, ">> Reading Configuration File" and its newline.
    EXPECT_EQ(run.output.substr(0, 31), "\n>> Reading Configuration File\n");
    // With a set size of two, the first two puzzles move to TIRZO.QUE and the third stays in
    // TIRZO.DAT.
    EXPECT_EQ(game.read("TIRZO.QUE"), crlf({"P1,Thing", "P2,Thing"}));
    EXPECT_EQ(game.read("TIRZO.DAT"), crlf({"P3,Thing"}));
    // The rotation resets the score record: the name becomes 30 dots and the count 0.
    EXPECT_EQ(game.read("TIRZO.SCO"), crlf({std::string(30, '.') + ", 0 ,NN,N"}));
    // A clean rotation writes nothing to the error log.
    EXPECT_FALSE(game.exists("PZLMAINT.ERR"));
}

TEST(EventProgram, ExitStatusesOfARefusalAndAConfigurationError) {
    test::TempGameDir game;
    writeGame(game);
    {
        // The lock is held only inside this block, so the next run below sees it released.
        auto menu = SessionLock::acquire(game.dir());  // held as a running menu holds it
        ASSERT_TRUE(menu);
        // A held lock refuses the run with status 1, creates no queue and logs the reason.
        EXPECT_EQ(runEvent(game, {"game.cfg"}).status, 1);
        EXPECT_FALSE(game.exists("TIRZO.QUE"));
        EXPECT_NE(game.read("PZLMAINT.ERR").find("in use by an operator session"), std::string::npos);
    }
    // A missing configuration file is a configuration error, status 2, logged with the name in
    // capitals and the directory.
    EXPECT_EQ(runEvent(game, {"other.cfg"}).status, 2);
    EXPECT_NE(game.read("PZLMAINT.ERR").find("The file OTHER.CFG is missing in " + game.path().string() + "."),
              std::string::npos);
}

// A due set, a session holding the lock: the report neither waits, refuses nor rotates.
TEST(EventProgram, StatusReportsAndChangesNothing) {
    test::TempGameDir game;
    writeGame(game);
    // An archive of played puzzles exists for the regular kind only, so BONUSQUE.OLD is reported
    // missing.
    game.write("TIRZOQUE.OLD", crlf({"Q1,Thing", "Q2,Thing"}));
    game.write("PZLMAINT.ERR", crlf({"03-04-2026   05:06:07   NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE"}));
    // The lock is held as a menu session would hold it, yet --status still answers.
    auto menu = SessionLock::acquire(game.dir());
    ASSERT_TRUE(menu);
    const auto before = test::dirSnapshot(game.path());

    auto run = runEvent(game, {"--status", "game.cfg"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    // The report names the directory by its canonical path, so a temporary path reached through
    // links still matches.
    EXPECT_EQ(run.output, "PZLEVENT status of the game in " + std::filesystem::canonical(game.path()).string() +
                              "\n"
                              "GAME.CFG: set size 2, completion quota 1\n"
                              "Last change: none kept (see PZLMAINT --restore-points)\n"
                              "Last rotation: none among the restore points kept\n"
                              "\n"
                              "TIRZO.SCO           1  completion: the set is due\n"
                              "TIRZO.DAT           3  puzzles: enough for 1 more period\n"
                              "BONUS.DAT           1  puzzle: enough for 1 more period\n"
                              "TIRZOQUE.OLD        2  puzzles played\n"
                              "BONUSQUE.OLD  missing\n"
                              "PZLMAINT.ERR        1  line:\n"
                              "  03-04-2026   05:06:07   NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE\n");
    // The report read the files but changed none of them.
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

TEST(EventProgram, HelpAndVersionTouchNoFile) {
    test::TempGameDir game;
    writeGame(game);
    const auto before = test::dirSnapshot(game.path());

    auto help = runEvent(game, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.errors, "");
    EXPECT_EQ(help.output,
              "Usage: PZLEVENT [-C DIR] GAME.CFG\n"
              "       PZLEVENT [-C DIR] --status [--json] GAME.CFG\n"
              "       PZLEVENT [-C DIR] --dry-run GAME.CFG\n"
              "       PZLEVENT [-C DIR] --hold [GAME.CFG] | --resume\n"
              "       PZLEVENT -h | --help | -V | --version\n"
              "\n"
              "The unattended set rotation of the TIRZO puzzle game, for a scheduled job.\n"
              "Run in the game directory with the name of the game configuration file, it\n"
              "rotates the set once enough players have solved it, and otherwise changes\n"
              "nothing. A word that begins with \"-\" is an option, never a file name; after\n"
              "\"--\" every word is a name.\n"
              "\n"
              "  --status             report the completions of the period, the puzzles left,\n"
              "                       the archives, the last change and the end of\n"
              "                       PZLMAINT.ERR; change nothing (status 0 when all is well,\n"
              "                       1 when a run would be refused or the operator must act)\n"
              "  --json               with --status: the report as one JSON object\n"
              "  --dry-run            make the run's checks and say whether the set would be\n"
              "                       rotated now and what each file would become; change\n"
              "                       nothing (status 0 when it would rotate, 1 when not)\n"
              "  --hold               hold the scheduled rotation: every run refuses (status\n"
              "                       1, a line in each log) until --resume; a configuration\n"
              "                       name may follow, as on the run's command line\n"
              "  --resume             end the hold: the next run rotates when the set is due\n"
              "  -C, --directory DIR  work in the game directory DIR, not the current one\n"
              "  -h, --help           show this text and end\n"
              "  -V, --version        show the version of the suite and end\n"
              "\n"
              "Exit status: 0 rotated, not due or reported; 1 refused (see PZLMAINT.ERR);\n"
              "2 usage or configuration error. See PZLEVENT(1).\n");

    auto version = runEvent(game, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.errors, "");
    EXPECT_EQ(version.output,
              "PZLEVENT (pzlsuite) 1.0.0\nCopyright (c) 2026 TIRZO maintenance team\n"
              "MIT License: free to use, copy, change and pass on; no warranty. See the LICENSE file.\n");
    // Neither --help nor --version touched the directory.
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

TEST(EventProgram, UsageErrorsTouchNoFile) {
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // One malformed option, one option without its file, and an unusable -C directory.
    const Case cases[] = {
        {{"--status=game.cfg"}, "--status takes no value"},
        {{"--status"}, "--status needs the name of the game configuration file"},
        {{"-C", "no-such-folder", "game.cfg"},
         "cannot enter the game directory no-such-folder: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        test::TempGameDir game;
        writeGame(game);
        const auto before = test::dirSnapshot(game.path());
        auto run = runEvent(game, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
        // Every usage error is one line prefixed with the program name, followed by the pointer to
        // --help.
        EXPECT_EQ(run.errors, "PZLEVENT: " + c.problem + "\nTry 'PZLEVENT --help'.\n");
        // Refused arguments leave every file unchanged.
        EXPECT_EQ(test::dirSnapshot(game.path()), before);
    }
}

}  // namespace
}  // namespace pzl
