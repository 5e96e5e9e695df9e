// Additions and rewrites around an end-of-file mark and an unended last line: nothing
// after a mark is lost, and added lines always start a line of their own.
#include <gtest/gtest.h>

#include "FileTail.h"

namespace pzl {
namespace {

TEST(FileTail, LinesGoAfterTheLastLineAndBeforeAnEndOfFileMark) {
    struct Case {
        std::string content, added;
    };
    const Case cases[] = {
        {"", "NEW,Thing\r\n"},
        {"OLD,Thing\r\n", "OLD,Thing\r\nNEW,Thing\r\n"},
        {"OLD,Thing", "OLD,Thing\r\nNEW,Thing\r\n"},
        {"OLD,Thing\r", "OLD,Thing\r\nNEW,Thing\r\n"},
        {"OLD,Thing\n", "OLD,Thing\nNEW,Thing\r\n"},
        {"OLD,Thing\r\n\x1a", "OLD,Thing\r\nNEW,Thing\r\n\x1a"},
        {"OLD,Thing\x1aNOTES\r\n", "OLD,Thing\r\nNEW,Thing\r\n\x1aNOTES\r\n"},
        {"\x1a", "NEW,Thing\r\n\x1a"},
    };
    for (const Case& c : cases) EXPECT_EQ(withLinesAdded(c.content, "NEW,Thing\r\n"), c.added) << c.content;
}

TEST(FileTail, ARewriteKeepsTheMarkAndWhatFollowsIt) {
    EXPECT_EQ(withTailKept("NEW,Thing\r\n", "OLD,Thing\r\n"), "NEW,Thing\r\n");
    EXPECT_EQ(withTailKept("", "OLD,Thing\r\n\x1aNOTES\r\n"), "\x1aNOTES\r\n");
    EXPECT_EQ(withTailKept("NEW,Thing\r\n", "\x1a"), "NEW,Thing\r\n\x1a");
}

TEST(FileTail, DataAfterAMarkIsFoundWithItsLine) {
    EXPECT_EQ(lineOfDataAfterMark("A,B\r\nC,D\r\n"), std::nullopt);
    EXPECT_EQ(lineOfDataAfterMark("A,B\r\n\x1a"), std::nullopt);
    EXPECT_EQ(lineOfDataAfterMark("A,B\r\n\x1a\r\n \x1a"), std::nullopt);
    EXPECT_EQ(lineOfDataAfterMark("A,B\r\n\x1a"
                                  "C,D\r\n"),
              2);
    EXPECT_EQ(lineOfDataAfterMark("A,B\x1a\r\nC"), 1);
}

}  // namespace
}  // namespace pzl
