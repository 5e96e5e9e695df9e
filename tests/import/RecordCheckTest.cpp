#include <gtest/gtest.h>

#include "RecordCheck.h"

namespace pzl {
namespace {

// The import file's reader never yields such items; the test stands guard should it ever.
TEST(RecordCheck, ItemsThatCannotReadBackWholeAreWrongRecords) {
    auto puzzle = checkRecord("A,B\"CDE", "Thing");
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->item, RecordFault::Item::Puzzle);
    EXPECT_EQ(puzzle->message, ">>ERROR<< Puzzle Cannot Be Stored");

    auto category = checkRecord("A,B\"CDE", "A,\"B");
    ASSERT_TRUE(category);
    EXPECT_EQ(category->item, RecordFault::Item::Category);
    EXPECT_EQ(category->message, ">>ERROR<< Category Cannot Be Stored");

    EXPECT_FALSE(checkRecord(" HELLO, WORLD", "Phrase"));
}

}  // namespace
}  // namespace pzl
