// PZLDUPCK from a script: the list and the deletion of the dialogue, without a terminal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "Journal.h"
#include "SessionLock.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

TEST(DuplicateScript, ListsThenLeavesTheFirstCopyOfEveryText) {
    test::TempGameDir game;
    game.write("TIRZO.DAT", test::crlf({"APPLE,One", "PEAR,Two", "APPLE,Three", "PLUM,Four", "APPLE,Five"}));
    game.write("BONUS.DAT", test::crlf({"GOLD,One", "GOLD,Two"}));
    const auto before = test::dirSnapshot(game.path());

    // --list only reports, one line per duplicated text giving its number of copies, and leaves
    // the directory snapshot unchanged.
    auto listed = test::runBuiltProgram("PZLDUPCK", game.path(), {"--list"});
    // Exit status 1 means duplicates were found; the later --list on the cleaned game returns 0
    // with no output.
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.output, "TIRZO.DAT: APPLE (3 copies)\nBONUS.DAT: GOLD (2 copies)\n");
    EXPECT_EQ(listed.errors, "");
    EXPECT_EQ(test::dirSnapshot(game.path()), before);

    // --delete keeps the first copy of each text, unlike the dialogue, and prints one line for
    // every copy it removes.
    auto deleted = test::runBuiltProgram("PZLDUPCK", game.path(), {"--delete"});
    EXPECT_EQ(deleted.status, 0) << deleted.errors;
    EXPECT_EQ(deleted.output,
              "TIRZO.DAT: removed a copy of APPLE\nTIRZO.DAT: removed a copy of APPLE\n"
              "BONUS.DAT: removed a copy of GOLD\n");
    EXPECT_EQ(game.read("TIRZO.DAT"), test::crlf({"APPLE,One", "PEAR,Two", "PLUM,Four"}));
    EXPECT_EQ(game.read("BONUS.DAT"), test::crlf({"GOLD,One"}));
    // The deletion leaves a restore point that PZLMAINT --restore-points lists under PZLDUPCK.
    auto points = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore-points"});
    EXPECT_NE(points.output.find("  PZLDUPCK  duplicate deletion  files: "), std::string::npos) << points.output;

    auto clean = test::runBuiltProgram("PZLDUPCK", game.path(), {"--list"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.output, "");
}

// The dialogue's scan passes over the copy after each duplicate it finds: with two
// texts three times each, interleaved, it would leave two copies of the second.
TEST(DuplicateScript, TheDeletionLeavesOneCopyHoweverTheCopiesInterleave) {
    test::TempGameDir game;
    // The mark byte and the text after it follow the last CR LF, so the rewrite must carry them
    // over unchanged.
    game.write("TIRZO.DAT",
               test::crlf({"AAAAA,One", "BBBBB,Two", "AAAAA,Three", "BBBBB,Four", "AAAAA,Five", "BBBBB,Six"}) +
                   "\x1akept after the mark");
    game.write("BONUS.DAT", "");
    auto deleted = test::runBuiltProgram("PZLDUPCK", game.path(), {"--delete"});
    EXPECT_EQ(deleted.status, 0) << deleted.errors;
    EXPECT_EQ(deleted.output,
              "TIRZO.DAT: removed a copy of AAAAA\nTIRZO.DAT: removed a copy of BBBBB\n"
              "TIRZO.DAT: removed a copy of AAAAA\nTIRZO.DAT: removed a copy of BBBBB\n");
    EXPECT_EQ(game.read("TIRZO.DAT"), test::crlf({"AAAAA,One", "BBBBB,Two"}) + "\x1akept after the mark");
    EXPECT_EQ(game.read("BONUS.DAT"), "");
}

TEST(DuplicateScript, AlikeTextsAreListedInGroupsInTheOrderOfTheirFirstLine) {
    struct Case {
        const char* what;
        std::string regular;
        std::vector<std::string> arguments;
        int status;
        std::string output;
    };
    // --similar is only accepted together with --list.
    const std::vector<std::string> similar{"--list", "--similar"};
    // Texts are alike when they match after case, blanks and punctuation are set aside; digits and
    // the non-ASCII byte stay in the key. Groups come in the order of their first line, each with
    // its line numbers.
    const Case cases[] = {
        {"case, blanks and punctuation set aside",
         test::crlf({"HOT DOG STAND,Thing", "PEAR TREE,Thing", "Hot-Dog  Stand!,Event", "hotdogstand,Place"}), similar,
         1,
         "TIRZO.DAT: HOTDOGSTAND (3 puzzles)\n  line 1: HOT DOG STAND,Thing\n  line 3: Hot-Dog  Stand!,Event\n"
         "  line 4: hotdogstand,Place\n"},
        {"groups by their first line, not by key",
         test::crlf({"ZEBRA CROSSING,Place", "APPLE PIE,Thing", "Apple-Pie,Thing", "zebra crossing,Place"}), similar, 1,
         "TIRZO.DAT: ZEBRACROSSING (2 puzzles)\n  line 1: ZEBRA CROSSING,Place\n  line 4: zebra crossing,Place\n"
         "TIRZO.DAT: APPLEPIE (2 puzzles)\n  line 2: APPLE PIE,Thing\n  line 3: Apple-Pie,Thing\n"},
        {"digits count, exact copies are alike too",
         test::crlf({"ROUTE 66,Place", "ROUTE 67,Place", "Route 6-6,Place", "GOLD,Thing", "GOLD,Event"}), similar, 1,
         "TIRZO.DAT: ROUTE66 (2 puzzles)\n  line 1: ROUTE 66,Place\n  line 3: Route 6-6,Place\n"
         "TIRZO.DAT: GOLD (2 puzzles)\n  line 4: GOLD,Thing\n  line 5: GOLD,Event\n"},
        {"punctuation alone is alike to nothing", test::crlf({"...,Thing", "!!!,Thing", "?,Thing", "APPLE,Thing"}),
         similar, 0, ""},
        {"accented letters kept, shown in UTF-8", test::crlf({"CAF\x90 NOIR,Thing", "caf\x90-noir,Thing"}), similar, 1,
         "TIRZO.DAT: CAF\xC3\x89NOIR (2 puzzles)\n  line 1: CAF\xC3\x89 NOIR,Thing\n  line 2: caf\xC3\x89-noir,Thing\n"},
        {"the bonus database on its own",
         test::crlf({"GOLD BAR,Thing", "gold bar,Thing"}),
         {"--list", "--similar", "--bonus"},
         1,
         "BONUS.DAT: SILVERBAR (2 puzzles)\n  line 1: SILVER BAR,Thing\n  line 2: Silver-Bar,Thing\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        game.write("TIRZO.DAT", c.regular);
        // The same alike pair goes into BONUS.DAT in every case, so only the case with --bonus
        // reports it.
        game.write("BONUS.DAT", test::crlf({"SILVER BAR,Thing", "Silver-Bar,Thing"}));
        const auto before = test::dirSnapshot(game.path());
        // PZL_TERMINAL_CHARSET=UTF-8 makes the output convert the non-ASCII byte for a UTF-8
        // terminal, as the accented case expects.
        auto listed = test::runBuiltProgram("PZLDUPCK", game.path(), c.arguments, {"PZL_TERMINAL_CHARSET=UTF-8"});
        EXPECT_EQ(listed.status, c.status) << listed.errors;
        EXPECT_EQ(listed.output, c.output);
        EXPECT_EQ(listed.errors, "");
        EXPECT_EQ(test::dirSnapshot(game.path()), before);
    }
}

TEST(DuplicateScript, OptionsThatDoNotGoTogetherAreUsageErrors) {
    // --similar and --bonus each need --list, --bonus needs --similar as well, --delete takes
    // neither, --list and --delete exclude each other, and no file name is taken as an argument.
    const std::vector<std::string> cases[] = {
        {"--similar"},
        {"--bonus"},
        {"--list", "--bonus"},
        {"--delete", "--bonus"},
        {"--delete", "--similar"},
        {"--list", "--delete"},
        {"--list", "TIRZO.DAT"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        test::TempGameDir game;
        game.write("TIRZO.DAT", test::crlf({"APPLE,One", "APPLE,Two"}));
        game.write("BONUS.DAT", "");
        const auto before = test::dirSnapshot(game.path());
        auto run = test::runBuiltProgram("PZLDUPCK", game.path(), arguments);
        // Every usage error exits with 2, prints only a message prefixed "PZLDUPCK: " on the error
        // stream, and leaves the directory untouched.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors.rfind("PZLDUPCK: ", 0), 0u) << run.errors;
        EXPECT_EQ(test::dirSnapshot(game.path()), before);
    }
}

// The list never answers from the files a committed change has left behind: it finishes
// the change first when it can take the lock, and otherwise says that one waits.
TEST(DuplicateScript, TheListWaitsForACommittedChangeToBeFinished) {
    const std::string imported = test::crlf({"APPLE,One", "PEAR,Two", "APPLE,Three"});
    for (bool held : {false, true}) {
        test::TempGameDir game;
        game.write("TIRZO.DAT", test::crlf({"APPLE,One", "PEAR,Two"}));
        game.write("BONUS.DAT", "");
        // A staged copy and a journal entry that names it as the new TIRZO.DAT, with its content
        // sum, make up a committed import that was not finished.
        game.write(".pzlstage.TIRZO.DAT.a1b2c3", imported);
        game.write(
            ".pzljournal.x1y2z3",
            encodeJournal({"import", {{".pzlstage.TIRZO.DAT.a1b2c3", "TIRZO.DAT", contentSum(imported)}}, {}, {}}));
        std::optional<SessionLock> session;
        // Holding the session lock in the test process keeps the program from taking it, and so
        // from finishing the import.
        if (held) session.emplace(std::move(*SessionLock::acquire(game.dir())));
        const auto before = test::dirSnapshot(game.path());
        auto listed = test::runBuiltProgram("PZLDUPCK", game.path(), {"--list"});
        EXPECT_EQ(listed.status, 1);
        // Locked out, the list prints nothing, says a change is still to be completed, and changes
        // no file, yet still exits with 1.
        if (held) {
            EXPECT_EQ(listed.output, "");
            EXPECT_NE(listed.errors.find("a change interrupted before is still to be completed"), std::string::npos)
                << listed.errors;
            EXPECT_EQ(test::dirSnapshot(game.path()), before);
        } else {
            // Free to take the lock, it first installs the imported file and only then lists, so
            // APPLE now shows two copies.
            EXPECT_EQ(listed.output, "TIRZO.DAT: APPLE (2 copies)\n");
            EXPECT_EQ(listed.errors, "PZLDUPCK: An interrupted import was completed from its journal.\n");
            EXPECT_EQ(game.read("TIRZO.DAT"), imported);
        }
    }
}

}  // namespace
}  // namespace pzl
