/*
 * Drives EventRun directly with a fixed clock, a recorder for the pauses it asks for, and notices
 * that capture standard error and the system log. Each test then checks the exact console output,
 * the stamped lines appended to PZLMAINT.ERR, and the game directory before and after the run.
 * Game writes a configurable set of game files whose defaults make the set due, and runEvent runs
 * once and gathers everything into a Run. The FileFaults tests first count the file steps of a
 * clean rotation, then crash or act at a chosen step. The fault state outlives a run, so it is
 * cleared before and after each use.
 */
#include <gtest/gtest.h>
#include <syslog.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DirSnapshot.h"
#include "EventRun.h"
#include "FileFaults.h"
#include "RotationSteps.h"
#include "SessionLock.h"
#include "SetRotation.h"
#include "SimulatedGame.h"
#include "StatusReport.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;

// The clock every run here reads, so each PZLMAINT.ERR line starts with the same kStamp.
const DateTime kWhen{2026, 3, 4, 5, 6, 7};
// The exact prefix, spacing included, expected on every PZLMAINT.ERR line written under kWhen.
const std::string kStamp = "03-04-2026   05:06:07   ";
// The first thing a run prints once it has a configuration name to read.
const std::string kStart = "\n>> Reading Configuration File\n";

// The whole output of a successful rotation: kStart, then each expected step between blank lines.
std::string rotationLines() {
    std::string out = kStart;
    for (auto step : test::kExpectedRotationSteps) out += "\n" + std::string(step) + "\n";
    return out;
}

// With these defaults ANN's YYY fills the set of 3 and BOB's YNY does not, so one completion meets
// the quota of 1 and the set is due; 5 regular and 2 bonus puzzles supply one period with puzzles
// to spare.
struct Game {
    std::string setSize = "3", quota = "1", scoreLines = "2";
    int regular = 5, bonus = 2;
    std::string scores = crlf({"ANN, 300 ,YYY,N", "BOB, 100 ,YNY,N"});

    // Overwrites all four files, so calling it again on a used directory resets the game to this
    // description.
    void write(const test::TempGameDir& game) const {
        game.write("GAME.CFG", test::gameConfig(scoreLines, setSize, quota));
        game.write("TIRZO.DAT", test::puzzles("P", regular));
        game.write("BONUS.DAT", test::puzzles("B", bonus));
        game.write("TIRZO.SCO", scores);
    }
};

struct Run {
    int status;
    std::string output;
    // Seconds of each pause the run asks for, recorded instead of waited out.
    std::vector<int> pauses;
    std::string errors;
    std::vector<std::pair<int, std::string>> systemLog;
};

// The default name is lower case; the run finds GAME.CFG whatever the case of the name it is
// given.
Run runEvent(const test::TempGameDir& game, std::string_view commandLine = "game.cfg") {
    std::ostringstream out, errors;
    Run run{};
    // The pause callback only records, so tests run without sleeping; the notices route refusals
    // to the errors stream and the system-log vector.
    EventRun event(
        game.dir(), out, [] { return kWhen; }, [&run](int seconds) { run.pauses.push_back(seconds); },
        EventNotices{&errors,
                     [&run](int priority, std::string_view line) { run.systemLog.emplace_back(priority, line); }});
    run.status = event.run(commandLine);
    run.output = out.str();
    run.errors = errors.str();
    return run;
}

TEST(EventRun, ARotationCutOffAfterItsCommitIsFinishedLoggedAndNotRunAgain) {
    test::TempGameDir game, rotated;
    Game{}.write(game);
    Game{}.write(rotated);
    // FileFaults keeps its state across runs, so it is cleared before counting.
    FileFaults::clear();
    // A clean rotation on a twin directory counts the file steps and gives the end state to
    // compare with.
    runEvent(rotated);
    const int steps = FileFaults::stepsSoFar();
    FileFaults::crashAt(steps - 1);  // the renames are done, the journal is still there
    // The simulated crash leaves the run as an exception, with the files as they stood at that
    // step.
    EXPECT_THROW(runEvent(game), FileFaults::Crash);
    FileFaults::clear();

    // This run finishes the rotation from the journal, then finds the set not due because the
    // rotation emptied the score lines, so nothing rotates twice.
    auto run = runEvent(game);
    const std::string note = "An interrupted set rotation was completed from its journal.";
    EXPECT_EQ(run.status, EventRun::kDone);
    EXPECT_EQ(run.output, "\n" + note + "\n" + kStart + "\nNO ACTION TAKEN.........\n");
    EXPECT_EQ(game.read("PZLMAINT.ERR"), kStamp + note + "\r\n");
    EXPECT_EQ(run.systemLog,
              (std::vector<std::pair<int, std::string>>{{LOG_NOTICE, note + " (" + game.path().string() + ")"}}));
    auto files = test::dirSnapshot(game.path());
    files.erase("PZLMAINT.ERR");
    // Apart from the log, the finished directory matches the one rotated without interruption.
    EXPECT_EQ(files, test::dirSnapshot(rotated.path()));
}

TEST(EventRun, ControlCharactersInTheDirectoryOrTheNameReachNeitherTheOutputNorTheLog) {
    test::TempGameDir top;
    // The folder name holds two control bytes; it has no GAME.CFG, so the run fails on the missing
    // configuration and must name the folder.
    const std::filesystem::path folder = top.path() / "red\x1b[31mzone\a";
    std::filesystem::create_directory(folder);
    GameDir dir(folder);
    std::ostringstream out;
    EventRun event(
        dir, out, [] { return kWhen; }, [](int) {});
    EXPECT_EQ(event.run("game.cfg"), EventRun::kUsageError);
    // Each control byte is expected as \x and two upper-case hex digits.
    const std::string shownFolder = top.path().string() + "/red\\x1B[31mzone\\x07";
    EXPECT_NE(out.str().find("GAME.CFG is missing in " + shownFolder), std::string::npos) << out.str();
    // A name holding control characters is named as such, escaped.
    EventRun named(
        dir, out, [] { return kWhen; }, [](int) {});
    // The name is upper-cased, then refused for its control byte, which the message gives by its
    // numeric code.
    EXPECT_EQ(named.run("game\x1b]0;x\a.cfg"), EventRun::kUsageError);
    EXPECT_NE(out.str().find("GAME\\x1B]0;X\\x07.CFG, holds a control character (code 27)"), std::string::npos)
        << out.str();
    // Read in binary so the CRLF endings and any raw byte stay as written.
    std::ifstream log(folder / "PZLMAINT.ERR", std::ios::binary);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("missing in " + shownFolder), std::string::npos) << logged;
    // Neither the console text nor the log holds a raw escape or bell byte.
    for (const std::string& text : {out.str(), logged})
        EXPECT_EQ(text.find_first_of("\x1b\a"), std::string::npos) << text;
}

TEST(EventRun, RotationsAndRefusalsReachTheSystemLogAndRefusalsStandardError) {
    test::TempGameDir game;
    Game{}.write(game);
    // A rotation reports nothing on standard error and one info line with the counts taken and
    // supplied: 3 of 5 regular puzzles and 1 of 2 bonus.
    auto rotated = runEvent(game);
    EXPECT_EQ(rotated.errors, "");
    EXPECT_EQ(rotated.systemLog,
              (std::vector<std::pair<int, std::string>>{
                  {LOG_INFO, "rotated the set: 3 puzzles of 5 and 1 bonus puzzle of 2 put in play (" +
                                 game.path().string() + ")"}}));

    // Rewrites the same directory with no bonus puzzle; the 5 regular puzzles return, so only the
    // bonus supply refuses.
    Game{.bonus = 0}.write(game);
    auto refused = runEvent(game);
    EXPECT_EQ(refused.status, EventRun::kRefused);
    // The refusal goes to standard error with the program prefix, and to the system log as a
    // warning with the directory appended.
    EXPECT_EQ(refused.errors, "PZLEVENT: NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE\n");
    EXPECT_EQ(
        refused.systemLog,
        (std::vector<std::pair<int, std::string>>{
            {LOG_WARNING, "refused: NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE (" + game.path().string() + ")"}}));
}

TEST(EventRun, ADryRunSaysWhatWouldHappenAndChangesNothing) {
    struct Case {
        const char* what;
        Game game;
        int status;
        std::string said;
    };
    // The due numbers follow from the defaults: 5 regular less a set of 3 leaves 2, 2 bonus less 1
    // leaves 1, and the 2 score lines come from the configuration. A set that is not due makes a
    // dry run return kRefused, unlike a real run, which returns kDone.
    const Case cases[] = {
        {"due", Game{}, EventRun::kDone,
         "\nTHE SET IS DUE AND WOULD BE ROTATED NOW:\n"
         "TIRZO.QUE     the next 3 puzzles, the set played going to TIRZOQUE.OLD\n"
         "TIRZO.DAT     2 puzzles left of 5\n"
         "BONUS.QUE     the next bonus puzzle, the one played going to BONUSQUE.OLD\n"
         "BONUS.DAT     1 bonus puzzle left of 2\n"
         "TIRZO.HOF     the first five score lines credited\n"
         "TIRZO.SCO     2 empty score lines\n"
         "TIRZO.USR     reset\n"
         "TIRZO.SAV     reset\n"
         "Nothing was changed.\n"},
        {"not due", Game{.quota = "5"}, EventRun::kRefused,
         "\nNO ACTION TAKEN.........\nThe set would not be rotated now. Nothing was changed.\n"},
        {"no bonus puzzle", Game{.bonus = 0}, EventRun::kRefused,
         "\nNOT ENOUGH BONUS PUZZLES IN BONUS DATABASE\nThe set would not be rotated now. Nothing was changed.\n"},
    };
    for (const Case& c : cases) {
        test::TempGameDir game;
        c.game.write(game);
        const auto before = test::dirSnapshot(game.path());
        std::ostringstream out;
        EventRun event(
            game.dir(), out, [] { return kWhen; }, [](int) {});
        EXPECT_EQ(event.dryRun("game.cfg"), c.status) << c.what;
        EXPECT_EQ(out.str(), kStart + c.said) << c.what;
        // A dry run leaves every file byte for byte as it was.
        EXPECT_EQ(test::dirSnapshot(game.path()), before) << c.what;
    }
}

TEST(EventRun, RotatesWhenTheQuotaIsMet) {
    test::TempGameDir game;
    Game{}.write(game);
    // Existing queues show that a rotation moves the set just played to the .OLD files instead of
    // discarding it.
    game.write("TIRZO.QUE", crlf({"Q1,Thing", "Q2,Thing", "Q3,Thing"}));
    game.write("BONUS.QUE", crlf({"BQ,Thing"}));
    auto run = runEvent(game);
    EXPECT_EQ(run.status, EventRun::kDone);
    EXPECT_EQ(run.output, rotationLines());
    EXPECT_TRUE(run.pauses.empty());
    // The queue takes the first 3 puzzles and TIRZO.DAT keeps the last 2; the bonus queue takes
    // B1.
    EXPECT_EQ(game.read("TIRZO.QUE"), test::puzzles("P", 3));
    EXPECT_EQ(game.read("TIRZO.DAT"), crlf({"P4,Thing", "P5,Thing"}));
    EXPECT_EQ(game.read("TIRZOQUE.OLD"), crlf({"Q1,Thing", "Q2,Thing", "Q3,Thing"}));
    EXPECT_EQ(game.read("BONUS.QUE"), crlf({"B1,Thing"}));
    EXPECT_EQ(game.read("BONUSQUE.OLD"), crlf({"BQ,Thing"}));
    // Each of the 2 score lines resets to a name of 30 dots, a score of 0 and one N per puzzle of
    // the set of 3.
    EXPECT_EQ(game.read("TIRZO.SCO"), crlf({std::string(30, '.') + ", 0 ,NNN,N", std::string(30, '.') + ", 0 ,NNN,N"}));
    EXPECT_FALSE(game.exists("PZLMAINT.ERR"));
}

TEST(EventRun, CompletionCheckDecidesWhetherToRotate) {
    struct Case {
        const char* what;
        std::string setSize, quota, scores;
        bool rotates;
    };
    // Only an upper-case Y counts, and a line is complete once its flags cover the set size, so
    // YYYN at set size 3 counts and YY does not. At set size 0 every line is complete, quota 0
    // rotates even on an empty score file, and the last-line case counts ANN and CY, 2 against a
    // quota of 2.
    const Case cases[] = {
        {"quota 0 with an empty score file", "3", "0", "", true},
        {"a ninth item that holds no number", "3", "none", "", true},
        {"lower-case y is not solved", "3", "1", crlf({"ANN,1,YyY,N"}), false},
        {"fewer flags than the set size", "3", "1", crlf({"ANN,1,YY,N"}), false},
        {"more flags than the set size", "3", "1", crlf({"ANN,1,YYYN,N"}), true},
        {"set size 0 makes every line complete", "0", "2", crlf({"ANN,1,,N", "BOB,1,N,N"}), true},
        {"a last line without its fourth item counts", "2", "2", crlf({"ANN,1,YY,N", "BOB,1,NY,N", "CY,1,YY"}), true},
        {"quota not reached", "2", "3", crlf({"ANN,1,YY,N", "BOB,1,NY,N", "CY,1,YY,N"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        Game g;
        g.setSize = c.setSize;
        g.quota = c.quota;
        g.scores = c.scores;
        g.write(game);
        auto run = runEvent(game);
        // A run that finds the set not due still ends with kDone; only refusals use kRefused.
        EXPECT_EQ(run.status, EventRun::kDone);
        EXPECT_EQ(run.output, c.rotates ? rotationLines() : kStart + "\nNO ACTION TAKEN.........\n");
        EXPECT_EQ(game.exists("TIRZO.QUE"), c.rotates);
        if (!c.rotates) {
            // When nothing rotates, the score file is left byte for byte.
            EXPECT_EQ(game.read("TIRZO.SCO"), c.scores);
        }
        EXPECT_FALSE(game.exists("PZLMAINT.ERR"));
    }
}

TEST(EventRun, DatabaseChecksRefuseBeforeAnyFileIsWritten) {
    struct Case {
        const char* what;
        int regular, bonus;
        std::string output, logged;
        std::vector<int> pauses;
    };
    const std::string overRegular = kStart + "\nThe System Can Only Accept 600 Puzzles!\n\n";
    // Over either limit the console names the limit and the run pauses 3 seconds; too few puzzles
    // prints only kStart. Every case writes its own line to PZLMAINT.ERR. The bonus case keeps 600
    // regular puzzles so that only the bonus limit is crossed.
    const Case cases[] = {
        {"601 regular puzzles", 601, 2, overRegular, "MAX 600 PUZZLES EXCEEDED-TRIM TIRZO.DAT FILE", {3}},
        {"101 bonus puzzles",
         600,
         101,
         kStart + "\nThe System Can Only Accept 100 Puzzles!\n\n",
         "MAX 100 PUZZLES EXCEEDED-TRIM BONUS.DAT FILE",
         {3}},
        {"one puzzle fewer than the set size", 2, 2, kStart, "NOT ENOUGH PUZZLES IN TIRZO DATABASE", {}},
        {"empty bonus database", 3, 0, kStart, "NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        Game g;
        g.regular = c.regular;
        g.bonus = c.bonus;
        g.write(game);
        auto run = runEvent(game);
        EXPECT_EQ(run.status, EventRun::kRefused);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.pauses, c.pauses);
        EXPECT_EQ(game.read("PZLMAINT.ERR"), kStamp + c.logged + "\r\n");
        // The listing holds only the inputs and the log, so no queue or other output file was
        // created before the refusal.
        EXPECT_EQ(game.listing(), "BONUS.DAT\nGAME.CFG\nPZLMAINT.ERR\nTIRZO.DAT\nTIRZO.SCO\n");
        EXPECT_EQ(game.read("TIRZO.DAT"), test::puzzles("P", c.regular));
    }
}

TEST(EventRun, LimitsAndSupplyThatJustSufficeRotate) {
    struct Case {
        int regular, bonus;
    };
    // Each case sits at a boundary that still rotates: 600 regular puzzles with a single bonus,
    // and exactly one set of 3 with 100 bonus.
    for (const auto& c : {Case{600, 1}, Case{3, 100}}) {
        test::TempGameDir game;
        Game g;
        g.regular = c.regular;
        g.bonus = c.bonus;
        g.write(game);
        EXPECT_EQ(runEvent(game).status, EventRun::kDone);
        // TIRZO.DAT should keep what follows the first 3 puzzles; with 3 puzzles that is an empty
        // file.
        EXPECT_EQ(game.read("TIRZO.DAT"), test::puzzles("P", c.regular).substr(test::puzzles("P", 3).size()));
        EXPECT_EQ(game.read("BONUS.QUE"), crlf({"B1,Thing"}));
        EXPECT_FALSE(game.exists("PZLMAINT.ERR"));
    }
}

TEST(EventRun, RefusalsAppendToOneLog) {
    test::TempGameDir game;
    Game g;
    g.bonus = 0;
    g.write(game);
    // A line written earlier must stay at the head of the log.
    game.write("PZLMAINT.ERR", "earlier line\r\n");
    runEvent(game);
    runEvent(game);
    EXPECT_EQ(game.read("PZLMAINT.ERR"), "earlier line\r\n" + kStamp +
                                             "NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE\r\n" + kStamp +
                                             "NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE\r\n");
}

TEST(EventRun, MissingCommandLineOrConfigurationIsAUsageError) {
    test::TempGameDir game;
    Game{}.write(game);
    // An empty command line is refused before any file is read: a usage message, a 4-second pause,
    // and no PZLMAINT.ERR.
    auto run = runEvent(game, "");
    EXPECT_EQ(run.status, EventRun::kUsageError);
    EXPECT_EQ(run.output, "\nCONFIG Filename, REQUIRED ON THE COMMAND LINE\n");
    EXPECT_EQ(run.pauses, std::vector<int>{4});
    EXPECT_FALSE(game.exists("PZLMAINT.ERR"));

    const std::string dir = game.path().string();
    struct Case {
        const char* what;
        std::string config;  // empty: no GAME.CFG
        std::string message;
    };
    // Unlike the empty command line, each of these configuration failures is printed after kStart
    // and also logged. The item numbers follow gameConfig's argument order: the score-line count
    // is item 6, the set size item 7.
    const Case cases[] = {
        {"missing", "",
         "The file GAME.CFG is missing in " + dir +
             ". Give PZLEVENT the name of the game configuration file (twelve items) on its command line."},
        {"short", crlf({"1", "2", "3", "4", "5", "6", "7", "8"}),
         "The file GAME.CFG holds 8 items where 12 are needed. Give PZLEVENT the name of the game configuration "
         "file (twelve items) on its command line."},
        {"set size above the limit", test::gameConfig("2", "601", "0"),
         "The set size in GAME.CFG (item 7) is 601; it must be from 0 to 600. No file was changed."},
        {"negative score-line count", test::gameConfig("-1", "3", "0"),
         "The score-line count in GAME.CFG (item 6) is -1; it must not be below 0. No file was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed first, so each case starts without a configuration and with an
        // empty log.
        std::filesystem::remove(game.path() / "GAME.CFG");
        std::filesystem::remove(game.path() / "PZLMAINT.ERR");
        if (!c.config.empty()) game.write("GAME.CFG", c.config);
        // The mixed-case name still resolves to GAME.CFG, as the messages show.
        auto failed = runEvent(game, "Game.Cfg");
        EXPECT_EQ(failed.status, EventRun::kUsageError);
        EXPECT_EQ(failed.output, kStart + "\n" + c.message + "\n");
        EXPECT_EQ(game.read("PZLMAINT.ERR"), kStamp + c.message + "\r\n");
        EXPECT_FALSE(game.exists("TIRZO.QUE"));
    }
}

TEST(EventRun, MissingPlayFilesAreLoggedRefusals) {
    for (const char* missing : {"TIRZO.SCO", "TIRZO.DAT", "BONUS.DAT"}) {
        SCOPED_TRACE(missing);
        test::TempGameDir game;
        Game{}.write(game);
        std::filesystem::remove(game.path() / missing);
        auto run = runEvent(game);
        // The reason is the system's text for a missing file.
        const std::string message =
            "Cannot read " + std::string(missing) + " in " + game.path().string() + ": No such file or directory";
        EXPECT_EQ(run.status, EventRun::kRefused);
        EXPECT_EQ(run.output, kStart + "\n" + message + "\n");
        EXPECT_EQ(game.read("PZLMAINT.ERR"), kStamp + message + "\r\n");
        EXPECT_FALSE(game.exists("TIRZO.QUE"));
    }
}

TEST(EventRun, ASessionHoldingTheLockStopsADueRotationOnly) {
    test::TempGameDir game;
    Game g;
    g.write(game);
    // menu holds the lock for the rest of the test, as an operator session would.
    auto menu = SessionLock::acquire(game.dir());  // an operator in the suite
    ASSERT_TRUE(menu);

    // With the lock taken, the due set is refused and logged, and no queue is written.
    auto run = runEvent(game);
    const std::string message = "The game files in " + game.path().string() +
                                " are in use by an operator session or another run of PZLEVENT; the set is due but "
                                "was not rotated. The next run tries again.";
    EXPECT_EQ(run.status, EventRun::kRefused);
    EXPECT_EQ(run.output, kStart + "\n" + message + "\n");
    EXPECT_EQ(game.read("PZLMAINT.ERR"), kStamp + message + "\r\n");
    EXPECT_FALSE(game.exists("TIRZO.QUE"));

    // While the period goes on there is nothing to refuse.
    std::filesystem::remove(game.path() / "PZLMAINT.ERR");
    // With quota 5 the set is not due, so the held lock causes no refusal and nothing is logged.
    g.quota = "5";
    g.write(game);
    EXPECT_EQ(runEvent(game).output, kStart + "\nNO ACTION TAKEN.........\n");
    EXPECT_FALSE(game.exists("PZLMAINT.ERR"));
}

TEST(EventRun, AFailedStepIsLoggedAndEndsTheRun) {
    test::TempGameDir game;
    Game{}.write(game);
    // A folder named TIRZO.SAV makes the write of that file fail after every step has been
    // printed.
    std::filesystem::create_directory(game.path() / "TIRZO.SAV");
    const auto before = test::dirSnapshot(game.path());
    auto run = runEvent(game);
    EXPECT_EQ(run.status, EventRun::kRefused);
    const std::string message = "The rotation could not be written: Cannot write TIRZO.SAV in " + game.path().string() +
                                ": Is a directory. No file was changed.";
    // All rotation lines are printed before the failure, yet afterwards every file but the log is
    // as before.
    EXPECT_EQ(run.output, rotationLines() + "\n" + message + "\n");
    EXPECT_EQ(game.read("PZLMAINT.ERR"), kStamp + message + "\r\n");
    auto after = test::dirSnapshot(game.path());
    after.erase("PZLMAINT.ERR");
    EXPECT_EQ(after, before);
}

// Two game names for one file, through a symbolic or a hard link: the run is refused
// naming both before anything is written, and the status asks the operator to act.
TEST(EventRun, TwoGameNamesForOneFileAreRefusedByTheRunAndCalledOutByTheStatus) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // A captureless lambda converts to this plain function pointer.
        void (*link)(const fs::path& dir);
        const char* first;
        const char* second;
    };
    // In the first case a symbolic link makes the queue name the database file.
    const Case cases[] = {
        {"the queue a symbolic link to the database",
         [](const fs::path& d) { fs::create_symlink("TIRZO.DAT", d / "TIRZO.QUE"); }, "TIRZO.DAT", "TIRZO.QUE"},
        {"the bonus database a hard link to the regular one",
         [](const fs::path& d) {
             // BONUS.DAT is removed first, because a hard link cannot replace an existing file.
             fs::remove(d / "BONUS.DAT");
             fs::create_hard_link(d / "TIRZO.DAT", d / "BONUS.DAT");
         },
         "BONUS.DAT", "TIRZO.DAT"},
    };
    for (const Case& c : cases) {
        test::TempGameDir game;
        Game{.bonus = 5}.write(game);
        c.link(game.path());
        const auto before = test::dirSnapshot(game.path());
        // In both cases the expected pair is in name order.
        const std::string both = std::string(c.first) + " and " + c.second;
        auto run = runEvent(game);
        EXPECT_EQ(run.status, EventRun::kRefused) << c.what;
        EXPECT_NE(run.output.find("The files " + both + " in " + game.path().string() + " are one and the same file"),
                  std::string::npos)
            << c.what << ": " << run.output;
        auto after = test::dirSnapshot(game.path());
        after.erase("PZLMAINT.ERR");
        // The refusal comes before any write; only the log changed.
        EXPECT_EQ(after, before) << c.what;

        std::ostringstream out, err;
        // The status exits 1 and lists the shared file under To do.
        EXPECT_EQ(reportStatus(game.dir(), "GAME.CFG", out, err), 1) << c.what;
        EXPECT_NE(out.str().find("To do: The files " + both), std::string::npos) << out.str();
    }
}

// The game writes a completion at any file step of an unattended rotation, in place or
// by replacing the file: credited by the rotation or kept for the next period, never
// lost, and the rotation goes through.
TEST(EventRun, ACompletionTheGameWritesDuringTheRotationIsNeverLost) {
    test::TempGameDir clean;
    Game{}.write(clean);
    FileFaults::clear();
    runEvent(clean);
    // The clean run's step count bounds the loop below, so every step is tried.
    const int steps = FileFaults::stepsSoFar();
    for (test::GameWrite how : {test::GameWrite::InPlace, test::GameWrite::ByReplacing}) {
        for (int n = 1; n <= steps; ++n) {
            const std::string where =
                std::string(how == test::GameWrite::InPlace ? "in place" : "replacing") + ", step " + std::to_string(n);
            test::TempGameDir game;
            Game{}.write(game);
            // At step n the simulated game writes CAROL's completion, in place or by replacing the
            // file.
            FileFaults::actAt(n, [&] { test::writeCompletion(game.path(), "CAROL", how); });
            auto run = runEvent(game);
            // Cleared after each run so the action does not fire during the next one.
            FileFaults::clear();
            EXPECT_EQ(run.status, EventRun::kDone) << where << ": " << run.output;
            EXPECT_TRUE(test::completionKept(game.path(), "CAROL")) << where << ": the completion was lost";
        }
    }
}

// The game was half-way through rewriting the score file when the run read it (a torn
// last line, the file stable for the moment), and finishes it while the rotation
// commits: the rotation is computed again from the whole file and credits its player.
TEST(EventRun, AScoreFileReadHalfWrittenIsReadAgainWholeBeforeTheCommit) {
    test::TempGameDir game;
    // The trailing "CAR" is a last line with no end and no items.
    Game{.scores = crlf({"ANN, 300 ,YYY,N", "BOB, 100 ,YNY,N"}) + "CAR"}.write(game);
    // At the first file step the game finishes the file, with CAROL's complete line first.
    FileFaults::actAt(1, [&] {
        game.write("TIRZO.SCO", crlf({"CAROL, 900 ,YYY,N", "ANN, 300 ,YYY,N", "BOB, 100 ,YNY,N"}));
    });
    auto run = runEvent(game);
    FileFaults::clear();
    EXPECT_EQ(run.status, EventRun::kDone) << run.output;
    // CAROL heading TIRZO.HOF shows the rotation was recomputed from the whole file before it
    // committed.
    EXPECT_EQ(game.read("TIRZO.HOF").substr(0, 5), "CAROL");
}

}  // namespace
}  // namespace pzl
