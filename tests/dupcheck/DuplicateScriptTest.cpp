// PZLDUPCK from a script: the list and the deletion of the dialogue, without a terminal.
#include <gtest/gtest.h>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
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

    auto clean = test::runBuiltProgram("PZLDUPCK", game.path(), {"--list"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.output, "");
}

}  // namespace
}  // namespace pzl
