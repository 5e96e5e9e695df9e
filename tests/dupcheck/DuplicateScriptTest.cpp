// PZLDUPCK from a script: the list and the deletion of the dialogue, without a terminal.
#include <gtest/gtest.h>

#include <optional>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "Journal.h"
#include "SessionLock.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

TEST(DuplicateScript, ListsThenDeletesTheCopiesTheDialogueDeletes) {
    test::TempGameDir game;
    game.write("TIRZO.DAT", test::crlf({"APPLE,One", "PEAR,Two", "APPLE,Three", "PLUM,Four", "APPLE,Five"}));
    game.write("BONUS.DAT", test::crlf({"GOLD,One", "GOLD,Two"}));
    const auto before = test::dirSnapshot(game.path());

    auto listed = test::runBuiltProgram("PZLDUPCK", game.path(), {"--list"});
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.output, "TIRZO.DAT: APPLE (3 copies)\nBONUS.DAT: GOLD (2 copies)\n");
    EXPECT_EQ(listed.errors, "");
    EXPECT_EQ(test::dirSnapshot(game.path()), before);

    // Three copies are listed twice by the scan: the first two in file order go.
    auto deleted = test::runBuiltProgram("PZLDUPCK", game.path(), {"--delete"});
    EXPECT_EQ(deleted.status, 0) << deleted.errors;
    EXPECT_EQ(deleted.output,
              "TIRZO.DAT: removed a copy of APPLE\nTIRZO.DAT: removed a copy of APPLE\n"
              "BONUS.DAT: removed a copy of GOLD\n");
    EXPECT_EQ(game.read("TIRZO.DAT"), test::crlf({"PEAR,Two", "PLUM,Four", "APPLE,Five"}));
    EXPECT_EQ(game.read("BONUS.DAT"), test::crlf({"GOLD,Two"}));
    auto points = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore-points"});
    EXPECT_NE(points.output.find("  PZLDUPCK  duplicate deletion  files: "), std::string::npos) << points.output;

    auto clean = test::runBuiltProgram("PZLDUPCK", game.path(), {"--list"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.output, "");
}

// The list never answers from the files a committed change has left behind: it finishes
// the change first when it can take the lock, and otherwise says that one waits.
TEST(DuplicateScript, TheListWaitsForACommittedChangeToBeFinished) {
    const std::string imported = test::crlf({"APPLE,One", "PEAR,Two", "APPLE,Three"});
    for (bool held : {false, true}) {
        test::TempGameDir game;
        game.write("TIRZO.DAT", test::crlf({"APPLE,One", "PEAR,Two"}));
        game.write("BONUS.DAT", "");
        game.write(".pzlstage.TIRZO.DAT.a1b2c3", imported);
        game.write(
            ".pzljournal.x1y2z3",
            encodeJournal({"import", {{".pzlstage.TIRZO.DAT.a1b2c3", "TIRZO.DAT", contentSum(imported)}}, {}, {}}));
        std::optional<SessionLock> session;
        if (held) session.emplace(std::move(*SessionLock::acquire(game.dir())));
        const auto before = test::dirSnapshot(game.path());
        auto listed = test::runBuiltProgram("PZLDUPCK", game.path(), {"--list"});
        EXPECT_EQ(listed.status, 1);
        if (held) {
            EXPECT_EQ(listed.output, "");
            EXPECT_NE(listed.errors.find("a change interrupted before is still to be completed"), std::string::npos)
                << listed.errors;
            EXPECT_EQ(test::dirSnapshot(game.path()), before);
        } else {
            EXPECT_EQ(listed.output, "TIRZO.DAT: APPLE (2 copies)\n");
            EXPECT_EQ(listed.errors, "PZLDUPCK: An interrupted import was completed from its journal.\n");
            EXPECT_EQ(game.read("TIRZO.DAT"), imported);
        }
    }
}

}  // namespace
}  // namespace pzl
