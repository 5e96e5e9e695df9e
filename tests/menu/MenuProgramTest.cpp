// PZLMAINT's options, answered without a terminal: standard output a pipe, no input.
#include <gtest/gtest.h>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

// A control file from an earlier start, which an option must leave as it is.
void writeSession(const test::TempGameDir& game) {
    // The name and four numeric lines, in the layout the menu writes on a start with a name.
    game.write("PZLCNTL.DAT", test::crlf({"GAME.CFG", " 600", " 100", " 35", " 100"}));
}

TEST(MenuProgram, HelpAndVersionTouchNoFile) {
    test::TempGameDir game;
    writeSession(game);
    // The snapshot of the directory makes any file that --help or --version writes, changes or
    // removes fail the test.
    const auto before = test::dirSnapshot(game.path());

    // The built program runs in the game directory; its exit status, standard output and standard
    // error come back separately.
    auto help = test::runBuiltProgram("PZLMAINT", game.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.errors, "");
    // Help goes to standard output with status 0 and nothing on standard error; the whole text is
    // compared, so any change of wording must be matched here.
    EXPECT_EQ(help.output,
              "Usage: PZLMAINT [-C DIR] GAME.CFG\n"
              "       PZLMAINT [-C DIR]\n"
              "       PZLMAINT [-C DIR] --restore-points [--json]\n"
              "       PZLMAINT [-C DIR] --restore ID\n"
              "       PZLMAINT -h | --help | -V | --version\n"
              "\n"
              "The maintenance menu of the TIRZO puzzle game. Start it in the game directory\n"
              "with the name of the game configuration file: the name is recorded in\n"
              "PZLCNTL.DAT and the menu is shown. Without a name, the one recorded by the\n"
              "last start is used. A word that begins with \"-\" is an option, never a file\n"
              "name; after \"--\" every word is a name.\n"
              "\n"
              "Undoing a change: every change the suite makes to the game files (a rotation,\n"
              "an initialisation, an import, a merge, a duplicate deletion, a save of typed\n"
              "puzzles or categories) keeps the files it replaced as a restore point.\n"
              "\n"
              "  --restore-points     list the restore points, newest first: the number, the\n"
              "                       date and time, the program, the operation and its files\n"
              "  --json               with --restore-points: the list as one JSON array\n"
              "  --restore ID         put the game files back as they were before restore\n"
              "                       point ID; every later change is undone with it. The\n"
              "                       restore is a restore point of its own, so it can be\n"
              "                       undone in turn. Refused while a program of the suite\n"
              "                       works on the files.\n"
              "  -C, --directory DIR  work in the game directory DIR, not the current one\n"
              "  -h, --help           show this text and end\n"
              "  -V, --version        show the version of the suite and end\n"
              "\n"
              "PZL_RESTORE_POINTS sets how many restore points are kept (20; 0 keeps none).\n"
              "Exit status: 0 done; 1 refused; 2 usage error or fault. See PZLMAINT(1).\n");

    auto version = test::runBuiltProgram("PZLMAINT", game.path(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.errors, "");
    // The version text is likewise on standard output and is compared whole.
    EXPECT_EQ(version.output,
              "PZLMAINT (pzlsuite) 1.0.0\nCopyright (c) 2026 TIRZO maintenance team\n"
              "MIT License: free to use, copy, change and pass on; no warranty. See the LICENSE file.\n");
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

// No control file named after the option, no lock file, the old control file unchanged.
TEST(MenuProgram, UsageErrorsTouchNoFile) {
    // Each case pairs its arguments with the problem text expected after the program-name prefix.
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // The cases: a missing value, a value that is not a number, and a config name given with a
    // restore option.
    const Case cases[] = {
        {{"--restore"}, "--restore needs a value"},
        {{"--restore", "one"}, "--restore needs the number of a restore point (PZLMAINT --restore-points)"},
        {{"--restore-points", "game.cfg"}, "the restore options take no configuration name: game.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // Each case gets a fresh directory, so files left by one case cannot hide a change made by
        // another.
        test::TempGameDir game;
        writeSession(game);
        const auto before = test::dirSnapshot(game.path());
        auto run = test::runBuiltProgram("PZLMAINT", game.path(), c.arguments);
        // Usage errors exit with 2, print nothing on standard output, and write the problem and a
        // hint line to standard error.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "PZLMAINT: " + c.problem + "\nTry 'PZLMAINT --help'.\n");
        EXPECT_EQ(test::dirSnapshot(game.path()), before);
    }
}

}  // namespace
}  // namespace pzl
