// PZLEVENT --status: the report, compared whole, and a game directory left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Cp437.h"
#include "DirSnapshot.h"
#include "RestorePoints.h"
#include "StatusReport.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

using test::crlf;

// Score-line count 4 for every report; only the set size and quota vary.
std::string config(std::string_view setSize, std::string_view quota) { return test::gameConfig("4", setSize, quota); }

// The exit code and the text written to standard output and standard error.
struct Report {
    int status;
    std::string output, errors;
};

// Runs the report and checks that no file was added, removed or changed.
Report statusOf(const test::TempGameDir& game, std::string_view configName = "game.cfg") {
    // Snapshot before the report; the check after it makes every test here also prove the report
    // writes nothing.
    const auto before = test::dirSnapshot(game.path());
    std::ostringstream out, err;
    Report report{reportStatus(game.dir(), configName, out, err), out.str(), err.str()};
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
    return report;
}

// The defaults are the lines shown when the game has no restore point.
std::string heading(const test::TempGameDir& game, std::string_view settings,
                    std::string_view lastChange = "none kept (see PZLMAINT --restore-points)",
                    std::string_view lastRotation = "none among the restore points kept") {
    return "PZLEVENT status of the game in " + game.path().string() + "\n" + std::string(settings) +
           "\nLast change: " + std::string(lastChange) + "\nLast rotation: " + std::string(lastRotation) + "\n\n";
}

TEST(StatusReport, ShowsEveryFileAndTheEndOfTheLog) {
    test::TempGameDir game;
    game.write("GAME.CFG", config("3", "2"));
    // Only ANN's line counts: BOB has an N and CY's flags are lower case, so there is 1 completion
    // against a quota of 2.
    game.write("TIRZO.SCO", crlf({"ANN, 300 ,YYY,N", "BOB, 100 ,YYN,N", "CY, 50 ,yyy,N"}));
    // 10 puzzles at set size 3 last 3 periods, since 3 sets take 9 and 1 is left over; the 4 bonus
    // puzzles, one per period, last 4.
    game.write("TIRZO.DAT", test::puzzles("P", 10));
    game.write("BONUS.DAT", test::puzzles("B", 4));
    game.write("TIRZOQUE.OLD", test::puzzles("Q", 6));
    game.write("BONUSQUE.OLD", test::puzzles("O", 2));
    // 7 lines, of which the report shows the last 5.
    game.write("PZLMAINT.ERR", crlf({"line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7"}));

    const Report report = statusOf(game);
    // Nothing is missing and nothing is due with too small a supply, so the status is 0.
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.errors, "");
    EXPECT_EQ(report.output, heading(game, "GAME.CFG: set size 3, completion quota 2") +
                                 "TIRZO.SCO           1  completion: not due yet\n"
                                 "TIRZO.DAT          10  puzzles: enough for 3 more periods\n"
                                 "BONUS.DAT           4  puzzles: enough for 4 more periods\n"
                                 "TIRZOQUE.OLD        6  puzzles played\n"
                                 "BONUSQUE.OLD        2  puzzles played\n"
                                 "PZLMAINT.ERR        7  lines, the last 5:\n"
                                 "  line 3\n  line 4\n  line 5\n  line 6\n  line 7\n");
}

TEST(StatusReport, DatabaseSupplyAtTheCurrentSetSize) {
    struct Case {
        const char* what;
        std::string setSize;
        int regular, bonus;
        std::string regularLine, bonusLine;
        int status = 0;  // 1: the operator must act
    };
    // 5 puzzles at set size 3 give 1 period and 2 give none; at set size 600 the 600 puzzles give
    // 1 period, while the 100 bonus puzzles still give 100. Over a limit the count shows as >600
    // or >100 and the status is 1; too few alone leaves status 0 because the set is not due.
    const Case cases[] = {
        {"just one period each", "3", 5, 1, "TIRZO.DAT           5  puzzles: enough for 1 more period",
         "BONUS.DAT           1  puzzle: enough for 1 more period"},
        {"too few for the next period", "3", 2, 0, "TIRZO.DAT           2  puzzles: too few for the next period",
         "BONUS.DAT           0  puzzles: too few for the next period"},
        {"exactly at the limits", "600", 600, 100, "TIRZO.DAT         600  puzzles: enough for 1 more period",
         "BONUS.DAT         100  puzzles: enough for 100 more periods"},
        {"over the limits", "3", 601, 101,
         "TIRZO.DAT        >600  puzzles: over the limit, the rotation refuses; trim the file",
         "BONUS.DAT        >100  puzzles: over the limit, the rotation refuses; trim the file", 1},
        {"set size 0 takes no regular puzzle", "0", 1, 1, "TIRZO.DAT           1  puzzle: none are taken at set size 0",
         "BONUS.DAT           1  puzzle: enough for 1 more period"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        game.write("GAME.CFG", config(c.setSize, "1"));
        // An empty score file keeps the set undue at quota 1, so only the limits can raise the
        // status.
        game.write("TIRZO.SCO", "");
        game.write("TIRZO.DAT", test::puzzles("P", c.regular));
        game.write("BONUS.DAT", test::puzzles("B", c.bonus));
        const Report report = statusOf(game);
        EXPECT_EQ(report.status, c.status);
        const std::string& out = report.output;
        // The newlines on both sides make the expected text match a whole line.
        EXPECT_NE(out.find("\n" + c.regularLine + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("\n" + c.bonusLine + "\n"), std::string::npos) << out;
    }
}

// A file a run needs that is missing or cannot be read calls the operator: a run would
// be refused.
TEST(StatusReport, MissingAndUnreadableFilesAreLinesOfTheReportAndCallTheOperator) {
    test::TempGameDir game;
    // The configuration is written in lower case and asked for as Game.Cfg; the report still finds
    // it and names it GAME.CFG.
    game.write("game.cfg", config("2", "0"));
    // A folder where TIRZO.DAT belongs gives an error line instead of a count.
    std::filesystem::create_directory(game.path() / "TIRZO.DAT");
    // An empty log is present with 0 lines, not missing.
    game.write("PZLMAINT.ERR", "");

    const Report report = statusOf(game, "Game.Cfg");
    EXPECT_EQ(report.status, 1);
    // To do lines name only the files a run needs; the missing .OLD files call for nothing.
    EXPECT_EQ(report.output, heading(game, "GAME.CFG: set size 2, completion quota 0") +
                                 "TIRZO.SCO     missing\n"
                                 "TIRZO.DAT       error  Cannot read TIRZO.DAT in " +
                                 game.path().string() +
                                 ": it is a folder, not a file of the game's kind\n"
                                 "BONUS.DAT     missing\n"
                                 "TIRZOQUE.OLD  missing\n"
                                 "BONUSQUE.OLD  missing\n"
                                 "PZLMAINT.ERR        0  lines\n"
                                 "To do: TIRZO.SCO is missing: a run cannot go on\n"
                                 "To do: Cannot read TIRZO.DAT in " +
                                 game.path().string() +
                                 ": it is a folder, not a file of the game's kind\n"
                                 "To do: BONUS.DAT is missing: a run cannot go on\n");
}

TEST(StatusReport, ShowsTheLastChangeAndTheLastRotationFromTheRestorePoints) {
    test::TempGameDir game;
    game.write("GAME.CFG", config("2", "0"));
    // The program name set here is what commitAs records with each restore point.
    setProgramName("PZLEVENT");
    // Restore point 1 is a rotation by PZLEVENT; restore point 2, below, an import by PZLIMPRT.
    commitAs(game.dir(), "set rotation", [&] { game.dir().replace("TIRZO.QUE", test::puzzles("P", 2)); });
    setProgramName("PZLIMPRT");
    commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", test::puzzles("P", 4)); });
    const Report report = statusOf(game, "GAME.CFG");
    const std::string when = listRestorePoints(game.dir()).back().when;
    // The last change is restore point 2 with its program, label and the file it made, while the
    // last rotation reaches back to restore point 1.
    EXPECT_NE(report.output.find("\nLast change: restore point 2  "), std::string::npos) << report.output;
    EXPECT_NE(report.output.find("  PZLIMPRT  import  made: TIRZO.DAT\n"), std::string::npos) << report.output;
    EXPECT_NE(report.output.find("\nLast rotation: " + when + " by PZLEVENT (restore point 1)\n"), std::string::npos)
        << report.output;
}

TEST(StatusReport, ADueSetThatCannotBeSuppliedCallsTheOperatorAlsoInJson) {
    test::TempGameDir game;
    game.write("GAME.CFG", config("3", "1"));
    // ANN's complete line meets the quota of 1, so the set is due, and the empty BONUS.DAT cannot
    // supply it.
    game.write("TIRZO.SCO", test::crlf({"ANN, 10 ,YYY,N"}));
    game.write("TIRZO.DAT", test::puzzles("P", 5));
    game.write("BONUS.DAT", "");
    const Report text = statusOf(game, "GAME.CFG");
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.output.find("\nTo do: the set is due but BONUS.DAT cannot supply it\n"), std::string::npos)
        << text.output;

    std::ostringstream out, err;
    // The JSON form exits with the same status 1.
    EXPECT_EQ(reportStatus(game.dir(), "GAME.CFG", out, err, StatusFormat::Json), 1);
    // Missing files have a null count and an empty note, no hold and no restore point give nulls,
    // and the must-act list carries the To do text without its prefix.
    EXPECT_EQ(out.str(),
              "{\"directory\":\"" + game.path().string() +
                  "\",\"configuration\":\"GAME.CFG\",\"setSize\":3,\"completionQuota\":1,\"due\":true,"
                  "\"held\":null,\"lastChange\":null,\"lastRotation\":null,\"files\":["
                  "{\"file\":\"TIRZO.SCO\",\"state\":\"present\",\"count\":1,"
                  "\"note\":\"completion: the set is due\"},"
                  "{\"file\":\"TIRZO.DAT\",\"state\":\"present\",\"count\":5,"
                  "\"note\":\"puzzles: enough for 1 more period\"},"
                  "{\"file\":\"BONUS.DAT\",\"state\":\"present\",\"count\":0,"
                  "\"note\":\"puzzles: too few for the next period\"},"
                  "{\"file\":\"TIRZOQUE.OLD\",\"state\":\"missing\",\"count\":null,\"note\":\"\"},"
                  "{\"file\":\"BONUSQUE.OLD\",\"state\":\"missing\",\"count\":null,\"note\":\"\"},"
                  "{\"file\":\"PZLMAINT.ERR\",\"state\":\"missing\",\"count\":null,\"note\":\"\"}],\"log\":[],"
                  "\"mustAct\":[\"the set is due but BONUS.DAT cannot supply it\"]}\n");
}

// Whatever bytes a path or the log holds, the JSON is valid UTF-8: a byte of the path
// that is not UTF-8 becomes U+FFFD, a code page 437 log line its characters, a control
// character its escape; the text report escapes control characters too.
TEST(StatusReport, TheJsonIsValidUtf8WhateverTheBytes) {
    test::TempGameDir base;
    // The folder name ends in a byte that is not valid UTF-8.
    const std::filesystem::path odd = base.path() / "gam\xE9";
    std::filesystem::create_directory(odd);
    const GameDir dir(odd);
    base.write("gam\xE9/GAME.CFG", config("2", "5"));
    base.write("gam\xE9/TIRZO.SCO", "");
    base.write("gam\xE9/TIRZO.DAT", test::puzzles("P", 4));
    base.write("gam\xE9/BONUS.DAT", test::puzzles("B", 2));
    // Three log lines: one with a code page 437 byte, one with a control byte, one already in
    // UTF-8.
    base.write("gam\xE9/PZLMAINT.ERR", crlf({"caf\x82 au lait", "line \x1b[31mred", "d\xC3\xA9j\xC3\xA0"}));
    std::ostringstream out, err;
    // Quota 5 with an empty score file is not due, and both supplies suffice, so the status is 0.
    EXPECT_EQ(reportStatus(dir, "game.cfg", out, err, StatusFormat::Json), 0) << err.str();
    const std::string json = out.str();
    // Walks the JSON one UTF-8 character at a time; a length of 0 marks bytes that do not decode,
    // and the message gives their offset.
    for (std::string_view rest = json; !rest.empty();) {
        char32_t c = 0;
        const std::size_t length = cp437::utf8Character(rest, c);
        ASSERT_NE(length, 0u) << "not UTF-8 at " << json.size() - rest.size();
        rest.remove_prefix(length);
    }
    EXPECT_NE(json.find("\"directory\":\"" + base.path().string() + "/gam\xEF\xBF\xBD\""), std::string::npos) << json;
    // The log lines appear in file order as one JSON array of strings.
    EXPECT_NE(json.find("\"log\":[\"caf\xC3\xA9 au lait\",\"line \\u001b[31mred\",\"d\xC3\xA9j\xC3\xA0\"]"),
              std::string::npos)
        << json;
    // The odd directory does not stop the 4 puzzles of TIRZO.DAT being counted.
    EXPECT_NE(json.find("\"count\":4,"), std::string::npos) << json;

    std::ostringstream text;
    reportStatus(dir, "game.cfg", text, err);
    // The text report writes the control byte as \x1B, in the same form as EventRun uses.
    EXPECT_NE(text.str().find("  line \\x1B[31mred\n"), std::string::npos) << text.str();
}

TEST(StatusReport, QuotaMetMakesTheSetDue) {
    test::TempGameDir game;
    game.write("GAME.CFG", config("2", "2"));
    // At set size 2 both lines are complete, BOB's YYN because its first flags cover the set, so 2
    // completions meet the quota of 2.
    game.write("TIRZO.SCO", crlf({"ANN, 3 ,YY,N", "BOB, 2 ,YYN,N"}));
    const Report report = statusOf(game);
    // The count word turns plural for 2.
    EXPECT_NE(report.output.find("\nTIRZO.SCO           2  completions: the set is due\n"), std::string::npos)
        << report.output;
}

TEST(StatusReport, AnUnusableConfigurationEndsWithStatus2) {
    // Advice that ends the messages about a missing or short configuration.
    const std::string advice =
        "Give PZLEVENT the name of the game configuration file (twelve items) on its command line.";
    struct Case {
        const char* what;
        std::string config;  // empty: no GAME.CFG
        std::string message;
    };
    const Case cases[] = {
        {"missing", "", "The file GAME.CFG is missing in @. " + advice},
        {"short", crlf({"1", "2", "3"}), "The file GAME.CFG holds 3 items where 12 are needed. " + advice},
        {"set size above the limit", config("601", "1"),
         "The set size in GAME.CFG (item 7) is 601; it must be from 0 to 600. No file was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        if (!c.config.empty()) game.write("GAME.CFG", c.config);
        std::string message = c.message;
        if (auto at = message.find('@'); at != std::string::npos) message.replace(at, 1, game.path().string());
        const Report report = statusOf(game);
        // An unusable configuration gives status 2, nothing on standard output, and the message on
        // standard error with the program prefix.
        EXPECT_EQ(report.status, 2);
        EXPECT_EQ(report.output, "");
        EXPECT_EQ(report.errors, "PZLEVENT: " + message + "\n");
    }
}

}  // namespace
}  // namespace pzl
