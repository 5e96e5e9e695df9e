// One convention for the eight programs: -h/--help and -V/--version answer and end, an
// unknown option or a word that looks like one is a usage error; none of them needs a
// terminal or touches a file.
#include <gtest/gtest.h>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

// Every program runs once per case in a fresh game directory, and its contents must match before
// and after.
TEST(CommandLine, EveryProgramAnswersTheSameOptionsTheSameWayTouchingNoFile) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* output;  // its start; "" for none
        const char* errors;  // after "PROGRAM: "; "" for none
    };
    // Help and version end with status 0, usage errors with 2; "-game.cfg" counts as an option
    // because it starts with a dash.
    const Case cases[] = {
        {{"-h"}, 0, "Usage: ", ""},
        {{"--help"}, 0, "Usage: ", ""},
        {{"-V"},
         0,
         " (pzlsuite) 1.0.0\nCopyright (c) 2026 TIRZO maintenance team\nMIT License: free to use, copy, change and pass on; no warranty. See the LICENSE file.\n",
         ""},
        {{"--version"},
         0,
         " (pzlsuite) 1.0.0\nCopyright (c) 2026 TIRZO maintenance team\nMIT License: free to use, copy, change and pass on; no warranty. See the LICENSE file.\n",
         ""},
        {{"--bogus"}, 2, "", "unknown option --bogus\n"},
        {{"-x"}, 2, "", "unknown option -x\n"},
        {{"-game.cfg"}, 2, "", "unknown option -game.cfg\n"},
    };
    for (const char* program :
         {"PZLMAINT", "PZLCHANG", "PZLEVENT", "PZLPUZZL", "PZLIMPRT", "PZLDUPCK", "PZLRECYC", "PZLINIT"}) {
        for (const Case& c : cases) {
            const std::string where = std::string(program) + " " + c.arguments.front();
            test::TempGameDir game;
            // A control file is present, so an unchanged snapshot shows that the options are
            // answered before any file is written.
            game.write("PZLCNTL.DAT", test::crlf({"GAME.CFG", " 600", " 100", " 35", " 100"}));
            const auto before = test::dirSnapshot(game.path());
            const auto run = test::runBuiltProgram(program, game.path(), c.arguments);
            EXPECT_EQ(run.status, c.status) << where;
            // The expected output takes one of three forms: none; a text starting with a space,
            // which follows the program name and makes up the whole output, as "PZLCHANG
            // (pzlsuite) 1.0.0..."; or any other text, which the output must start with, followed
            // by the program name, as "Usage: PZLCHANG". rfind at 0 tests that prefix.
            if (std::string(c.output).empty()) {
                EXPECT_EQ(run.output, "") << where;
            } else if (c.output[0] == ' ') {
                EXPECT_EQ(run.output, program + std::string(c.output)) << where;
            } else {
                EXPECT_EQ(run.output.rfind(std::string(c.output) + program, 0), 0u) << where << ": " << run.output;
            }
            // Each error reads as the program name, the case's message, then the pointer to
            // --help.
            const std::string errors = *c.errors == '\0'
                                           ? std::string()
                                           : std::string(program) + ": " + c.errors + "Try '" + program + " --help'.\n";
            EXPECT_EQ(run.errors, errors) << where;
            EXPECT_EQ(test::dirSnapshot(game.path()), before) << where;
        }
    }
}

TEST(CommandLine, ATerminalThatCannotPlaceTheCursorIsRefusedByEveryInteractiveProgram) {
    // PZLEVENT is left out of this list; the other seven are checked.
    for (const char* program : {"PZLMAINT", "PZLCHANG", "PZLPUZZL", "PZLIMPRT", "PZLDUPCK", "PZLRECYC", "PZLINIT"}) {
        test::TempGameDir game;
        game.write("PZLCNTL.DAT", test::crlf({"GAME.CFG", " 600", " 100", " 35", " 100"}));
        const auto before = test::dirSnapshot(game.path());
        // No arguments and TERM=dumb: the run must refuse with status 2 and leave the directory as
        // it was.
        const auto run = test::runBuiltProgram(program, game.path(), {}, {"TERM=dumb"});
        EXPECT_EQ(run.status, 2) << program;
        EXPECT_EQ(run.errors, std::string(program) +
                                  ": the terminal cannot place the cursor (TERM=dumb). Start it in a terminal that "
                                  "can, such as xterm or the Linux console.\n")
            << program;
        EXPECT_EQ(test::dirSnapshot(game.path()), before) << program;
    }
}

TEST(CommandLine, AToolTakesNoOtherWord) {
    test::TempGameDir game;
    // No control file is written here, so an empty listing shows the refused run created nothing.
    const auto run = test::runBuiltProgram("PZLINIT", game.path(), {"GAME.CFG"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "PZLINIT: takes no file name or other word: GAME.CFG\nTry 'PZLINIT --help'.\n");
    EXPECT_EQ(game.listing(), "");
}

}  // namespace
}  // namespace pzl
