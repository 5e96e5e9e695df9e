// PZLEVENT's whole command line in every state that refuses a run: the run and the
// status agree, and every refusal reaches standard error and the system log.
#include <gtest/gtest.h>
#include <syslog.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "EventOptions.h"
#include "SystemLog.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;

// Due: one completion against a quota of 1, and enough puzzles for a set of 2.
void dueGame(const test::TempGameDir& game) {
    // Score-line count 2, set size 2 and quota 1, in the argument order gameConfig takes
    // throughout these tests.
    game.write("GAME.CFG", test::gameConfig("2", "2", "1"));
    // ANN's flags fill the set of 2, so one complete line meets the quota of 1; BOB's second flag
    // is N, so his line does not count.
    game.write("TIRZO.SCO", crlf({"ANN, 300 ,YY,N", "BOB, 100 ,YN,N"}));
    // Four regular puzzles cover two sets of 2 and two bonus puzzles cover two periods, so the
    // supply never causes a refusal in the base game.
    game.write("TIRZO.DAT", test::puzzles("P", 4));
    game.write("BONUS.DAT", test::puzzles("B", 2));
}

// What one command leaves behind: its exit status, all it wrote to standard error, and each
// system-log line with its priority.
struct Outcome {
    int status;
    std::string errors;
    std::vector<std::pair<int, std::string>> logged;
};

// Runs PZLEVENT's command line against the game directory; standard output is thrown away, since
// these tests judge only the status, standard error and the system log.
Outcome command(const test::TempGameDir& game, std::vector<std::string> words) {
    Outcome outcome{};
    // The sink captures outcome by reference, so it is cleared before returning; otherwise a later
    // log line would write through a dangling reference.
    setSystemLogSink([&outcome](int priority, std::string_view line) { outcome.logged.emplace_back(priority, line); });
    // "-C" and the directory go first, so every word list, even an empty one, runs in the
    // temporary game.
    words.insert(words.begin(), {"-C", game.path().string()});
    std::ostringstream out, err;
    // The working directory is saved and put back after the command, so a -C that moves it cannot
    // leak into the next command or case.
    const auto here = std::filesystem::current_path();
    outcome.status = runEventCommand(words, out, err);
    std::filesystem::current_path(here);
    setSystemLogSink({});
    outcome.errors = err.str();
    return outcome;
}

TEST(EventRefusal, TheRunAndTheStatusAgreeAndEveryRefusalIsOnStandardErrorAndInTheSystemLog) {
    struct Case {
        const char* what;
        std::function<void(const test::TempGameDir&)> change;
        int run, status;
    };
    // run and status are the expected exit codes: 0 for a run that rotates or has nothing to do, 1
    // for a refusal, 2 when the configuration cannot be used. In "not due" ANN's YN completes no
    // set, so the quota of 1 is unmet and the run still exits 0.
    const Case cases[] = {
        {"due and whole", [](const test::TempGameDir&) {}, 0, 0},
        {"not due", [](const test::TempGameDir& g) { g.write("TIRZO.SCO", crlf({"ANN, 300 ,YN,N"})); }, 0, 0},
        {"TIRZO.SCO missing", [](const test::TempGameDir& g) { std::filesystem::remove(g.path() / "TIRZO.SCO"); }, 1,
         1},
        {"TIRZO.DAT missing", [](const test::TempGameDir& g) { std::filesystem::remove(g.path() / "TIRZO.DAT"); }, 1,
         1},
        {"BONUS.DAT missing", [](const test::TempGameDir& g) { std::filesystem::remove(g.path() / "BONUS.DAT"); }, 1,
         1},
        {"a folder for TIRZO.DAT",
         [](const test::TempGameDir& g) {
             // The file is replaced by a folder of the same name, so the name exists but cannot be
             // read as a file.
             std::filesystem::remove(g.path() / "TIRZO.DAT");
             std::filesystem::create_directory(g.path() / "TIRZO.DAT");
         },
         1, 1},
        {"TIRZO.DAT under two spellings", [](const test::TempGameDir& g) { g.write("tirzo.dat", "X,Y\r\n"); }, 1, 1},
        {"held", [](const test::TempGameDir& g) { g.write("PZLEVENT.HLD", "2026-12-13 05:57:00\n"); }, 1, 1},
        {"no configuration file", [](const test::TempGameDir& g) { std::filesystem::remove(g.path() / "GAME.CFG"); }, 2,
         2},
    };
    // Each case starts from a fresh due game, so no case sees what an earlier one did.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        dueGame(game);
        c.change(game);
        // The status goes first: in the due case the run rotates the set, and a status taken after
        // it would see a different game.
        const Outcome status = command(game, {"--status", "GAME.CFG"});
        EXPECT_EQ(status.status, c.status) << status.errors;
        const Outcome run = command(game, {"GAME.CFG"});
        EXPECT_EQ(run.status, c.run) << run.errors;
        // A run that ends with 0 is not checked for messages.
        if (c.run == 0) continue;
        // rfind at position 0 can only match at the start, so this checks the prefix of standard
        // error.
        EXPECT_EQ(run.errors.rfind("PZLEVENT: ", 0), 0u) << run.errors;
        ASSERT_FALSE(run.logged.empty());
        // The refusal is the last system-log line and carries warning priority.
        EXPECT_EQ(run.logged.back().first, LOG_WARNING);
    }
}

TEST(EventRefusal, UsageErrorsAndAForeignDirectoryAreLoggedBeforeAnythingIsRead) {
    test::TempGameDir game;
    dueGame(game);
    // An unknown option and an empty word list are both usage errors: status 2, some text on
    // standard error and exactly one system-log line.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--bogus"}, std::vector<std::string>{}}) {
        const Outcome outcome = command(game, words);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_FALSE(outcome.errors.empty());
        EXPECT_EQ(outcome.logged.size(), 1u) << outcome.errors;
    }
    // The refusal of a directory owned by another user applies only to root, and chown needs root
    // too, so other users skip the rest.
    if (::geteuid() != 0) GTEST_SKIP() << "only root is refused in another user's directory";
    // Hands the directory and its group to another user id.
    ASSERT_EQ(::chown(game.path().c_str(), 65534, 65534), 0);
    const Outcome outcome = command(game, {"GAME.CFG"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors.rfind("PZLEVENT: ", 0), 0u) << outcome.errors;
    // Exactly one system-log line records the refusal.
    EXPECT_EQ(outcome.logged.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(game.path() / "PZLMAINT.ERR"));  // nothing written there
}

TEST(EventRefusal, AHoldRefusesEveryRunUntilItIsEnded) {
    test::TempGameDir game;
    dueGame(game);
    // A hold needs no configuration name.
    EXPECT_EQ(command(game, {"--hold"}).status, 0);
    const std::string since = game.read("PZLEVENT.HLD");
    EXPECT_EQ(command(game, {"--hold", "GAME.CFG"}).status, 0);
    EXPECT_EQ(game.read("PZLEVENT.HLD"), since);  // a second hold keeps the first one's time

    const std::string before = game.read("TIRZO.DAT");
    const Outcome held = command(game, {"GAME.CFG"});
    EXPECT_EQ(held.status, 1);
    // The message quotes the first 19 characters of the hold file, the recorded moment without its
    // newline.
    EXPECT_NE(held.errors.find("held by the operator since " + since.substr(0, 19)), std::string::npos) << held.errors;
    // An unchanged TIRZO.DAT shows the held run rotated nothing although the set is due.
    EXPECT_EQ(game.read("TIRZO.DAT"), before);
    EXPECT_EQ(command(game, {"--status", "GAME.CFG"}).status, 1);

    // --resume deletes the hold file; the next status and run then behave as for an unheld due
    // game.
    EXPECT_EQ(command(game, {"--resume"}).status, 0);
    EXPECT_FALSE(game.exists("PZLEVENT.HLD"));
    EXPECT_EQ(command(game, {"--status", "GAME.CFG"}).status, 0);
    EXPECT_EQ(command(game, {"GAME.CFG"}).status, 0);
    EXPECT_NE(game.read("TIRZO.DAT"), before);         // rotated
    EXPECT_EQ(command(game, {"--resume"}).status, 0);  // not held: nothing to end
    // Hold with resume, and status with either, are conflicting modes: each is a usage error with
    // status 2, and words[1] names the second option in any failure message.
    for (const auto& words :
         {std::vector<std::string>{"--hold", "--resume"}, std::vector<std::string>{"--status", "--hold", "GAME.CFG"},
          std::vector<std::string>{"--status", "--resume", "GAME.CFG"}})
        EXPECT_EQ(command(game, words).status, 2) << words[1];
    // None of the rejected combinations left a hold behind.
    EXPECT_FALSE(game.exists("PZLEVENT.HLD"));

    // A hold changed by hand still holds, is reported, and is ended like any other.
    game.write("PZLEVENT.HLD", std::string(5000, 'x') + "\n");
    // Five thousand x's hold no readable moment, yet the file's presence alone keeps the run
    // refused.
    const Outcome junk = command(game, {"GAME.CFG"});
    EXPECT_EQ(junk.status, 1);
    EXPECT_NE(junk.errors.find("held by the operator since a moment not recorded"), std::string::npos) << junk.errors;
    EXPECT_EQ(command(game, {"--status", "GAME.CFG"}).status, 1);
    EXPECT_EQ(command(game, {"--resume"}).status, 0);
    EXPECT_FALSE(game.exists("PZLEVENT.HLD"));
}

}  // namespace
}  // namespace pzl
