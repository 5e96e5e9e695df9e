// PZLIMPRT from a script: the dialogue's checks and result without a terminal, all or
// nothing, messages on standard error.
#include <gtest/gtest.h>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

// Runs the built PZLIMPRT three times on one game folder with no terminal: a regular import that
// succeeds, then a bonus import and a usage error, which must both leave the folder as the
// snapshot saw it after the first run.
TEST(ImportScript, ImportsAllOrNothingWithoutATerminal) {
    test::TempGameDir game;
    // One old record here makes the report's total 3: the 1 held plus the 2 records of good.txt.
    game.write("TIRZO.DAT", "OLD PUZZLE,Thing\r\n");
    game.write("BONUS.DAT", "");
    game.write("good.txt", "new puzzle one,Place\r\nNew Puzzle Two,Thing               \r\n");
    // Record 1 is acceptable and record 2 is not, so the refusal shows that a good record before a
    // bad one is not written either.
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
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the prefix naming record 2 and its two items.
    EXPECT_EQ(refused.errors.rfind("PZLIMPRT: record 2 of bad.txt (\"short\", \"No\"): ", 0), 0u) << refused.errors;
    EXPECT_NE(refused.errors.find("Nothing was imported"), std::string::npos);
    // BONUS.DAT stays empty although record 1 of bad.txt would have passed on its own.
    EXPECT_EQ(test::dirSnapshot(game.path()), before);

    // Both kinds at once is a usage error with its own status 2, distinct from the refusal status
    // 1.
    auto usage = test::runBuiltProgram("PZLIMPRT", game.path(), {"--regular", "good.txt", "--bonus", "good.txt"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(test::dirSnapshot(game.path()), before);
}

TEST(ImportScript, AControlCharacterOrTwoCharacterSetsAreRefusedNamingTheLine) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;  // after "PZLIMPRT: The import file in.txt "
    };
    const Case cases[] = {
        {"escape", "GOOD ONE,Thing\r\nRED \x1b[31m,Thing\r\n", "holds a control character (code 27) on line 2"},
        {"NUL", std::string("NUL\0 BYTE,Thing\r\n", 17), "holds a control character (code 0) on line 1"},
        {"tab", "GOOD ONE,Thing\r\nGOOD TWO,Thing\r\nA\tTAB,Thing\r\n", "holds a control character (code 9) on line 3"},
        {"UTF-8 and code page 437", "CAF\xC3\x89 AU LAIT,Thing\r\nNA\x8BVE,Thing\r\n",
         "mixes two character sets: it holds UTF-8 characters, and on line 2 a byte that is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempGameDir game;
        game.write("TIRZO.DAT", "OLD PUZZLE,Thing\r\n");
        game.write("BONUS.DAT", "");
        game.write("in.txt", c.bytes);
        const auto before = test::dirSnapshot(game.path());
        auto refused = test::runBuiltProgram("PZLIMPRT", game.path(), {"--regular", "in.txt"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.errors.rfind("PZLIMPRT: The import file in.txt " + c.message, 0), 0u) << refused.errors;
        EXPECT_EQ(test::dirSnapshot(game.path()), before);
    }
}

}  // namespace
}  // namespace pzl
