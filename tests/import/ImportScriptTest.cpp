// PZLIMPRT from a script: the dialogue's checks and result without a terminal, all or
// nothing, messages on standard error.
#include <gtest/gtest.h>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

TEST(ImportScript, ImportsAllOrNothingWithoutATerminal) {
    test::TempGameDir game;
    game.write("TIRZO.DAT", "OLD PUZZLE,Thing\r\n");
    game.write("BONUS.DAT", "");
    game.write("good.txt", "new puzzle one,Place\r\nNew Puzzle Two,Thing               \r\n");
    game.write("bad.txt", "fine puzzle,Place\r\nshort,No\r\n");

    // No PZLCNTL.DAT: the limits PZLMAINT writes.
    auto done = test::runBuiltProgram("PZLIMPRT", game.path(), {"--regular", "good.txt"});
    EXPECT_EQ(done.status, 0) << done.errors;
    EXPECT_EQ(done.output, "");
    EXPECT_EQ(done.errors,
              "PZLIMPRT: FILE IMPORTED: 2 puzzles added to TIRZO.DAT, which now holds 3. Be sure to dupe check "
              "the .DAT files.\n");
    EXPECT_EQ(game.read("TIRZO.DAT"),
              "OLD PUZZLE,Thing\r\nNEW PUZZLE ONE,Place\r\nNEW PUZZLE TWO,Thing               \r\n");

    const auto before = test::dirSnapshot(game.path());
    auto refused = test::runBuiltProgram("PZLIMPRT", game.path(), {"--bonus", "bad.txt"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors.rfind("PZLIMPRT: record 2 of bad.txt (\"short\", \"No\"): ", 0), 0u) << refused.errors;
    EXPECT_NE(refused.errors.find("Nothing was imported"), std::string::npos);
    EXPECT_EQ(test::dirSnapshot(game.path()), before);

    auto usage = test::runBuiltProgram("PZLIMPRT", game.path(), {"--regular", "good.txt", "--bonus", "good.txt"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

}  // namespace
}  // namespace pzl
