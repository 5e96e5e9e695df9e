// PZLEVENT as cron starts it: no terminal, an empty environment, standard input closed.
// A run that rotates, one with nothing to do, one refused into the log, and runs while
// an operator's PZLMAINT holds the game under a pseudo-terminal.
#include <gtest/gtest.h>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "ErrorLog.h"
#include "ProgramScreens.h"
#include "PtyScreen.h"
#include "RotationSteps.h"
#include "SmallGame.h"
#include "SuitePrograms.h"

namespace pzl::test {
namespace {

const std::string kReading = "\n>> Reading Configuration File\n";
const std::string kNoAction = kReading + "\nNO ACTION TAKEN.........\n";

std::string rotationOutput() {
    std::string output = kReading;
    for (const char* step : kExpectedRotationSteps) output += "\n" + std::string(step) + "\n";
    return output;
}

// Only CY's flags are not all capital Y: one completion, under the quota of two.
GameFiles notDue() {
    GameFiles files = smallGame();
    files["TIRZO.SCO"] = crlf({"ANN, 30 ,YY,N", "BOB, 20 ,YN,N", "CY, 10 ,Yy,N"});
    return files;
}

GameFiles withoutBonusPuzzles() {
    GameFiles files = smallGame();
    files["BONUS.DAT"] = "";
    return files;
}

// The files but the log, which is checked line by line.
GameFiles filesButLog(const TempGameDir& game) {
    GameFiles files = dirSnapshot(game.path());
    files.erase("PZLMAINT.ERR");
    return files;
}

TEST(EventAsScheduledJob, RotatesDoesNothingOrRefusesIntoTheLog) {
    struct Case {
        const char* what;
        GameFiles before;
        int status;
        std::string output;
        std::vector<std::string> logged;
        GameFiles after;
    };
    const Case cases[] = {
        {"due", smallGame(), 0, rotationOutput(), {}, smallGameRotated()},
        {"not due", notDue(), 0, kNoAction, {}, notDue()},
        {"no bonus puzzle",
         withoutBonusPuzzles(),
         1,
         kReading,
         {"NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE"},
         withoutBonusPuzzles()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempGameDir game;
        writeFiles(game, c.before);
        const ProgramResult run = runBuiltProgram("PZLEVENT", game.path(), {"game.cfg"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.output);
        // A refusal is said on standard error too, where cron and the journal see it.
        std::string errors;
        for (const std::string& message : c.logged) errors += "PZLEVENT: " + message + "\n";
        EXPECT_EQ(run.errors, errors);
        EXPECT_EQ(filesButLog(game), withSessionFiles(c.after, false));
        if (c.logged.empty())
            EXPECT_FALSE(game.exists("PZLMAINT.ERR"));
        else
            expectLogMessages(game.read("PZLMAINT.ERR"), c.logged);
    }
}

TEST(EventAsScheduledJob, AnOperatorAtTheMenuHoldsOffADueRotationOnly) {
    TempGameDir game;
    writeFiles(game, notDue());
    PtyScreen menu(startIn(game, "PZLMAINT", {"game.cfg"}));
    ASSERT_TRUE(menu.waitForText(18, 30, "Choose a Menu Option")) << menu.screenText();

    ProgramResult run = runBuiltProgram("PZLEVENT", game.path(), {"game.cfg"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, kNoAction);
    EXPECT_FALSE(game.exists("PZLMAINT.ERR")) << "a set that is not due is no refusal";

    writeFiles(game, {{"TIRZO.SCO", smallGame()["TIRZO.SCO"]}});
    run = runBuiltProgram("PZLEVENT", game.path(), {"game.cfg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(inUseMessage(game.path())), std::string::npos) << run.output;
    expectLogMessages(game.read("PZLMAINT.ERR"), {inUseMessage(game.path())});
    EXPECT_EQ(filesButLog(game), withSessionFiles(smallGame(), true));

    menu.send("x");
    EXPECT_EQ(menu.waitForExit(), 0);
}

}  // namespace
}  // namespace pzl::test
