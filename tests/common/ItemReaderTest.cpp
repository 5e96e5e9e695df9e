#include <gtest/gtest.h>

#include <vector>

#include "ItemReader.h"

namespace pzl {
namespace {

std::vector<std::string> allItems(std::string_view data, BlankLines mode = BlankLines::AreItems) {
    ItemReader reader(data, mode);
    std::vector<std::string> items;
    while (auto item = reader.next()) items.push_back(*item);
    return items;
}

using Items = std::vector<std::string>;

TEST(ItemReader, ItemSyntax) {
    struct Case {
        std::string data;
        Items items;
    };
    const Case cases[] = {
        {"A,B\r\nC\r\n", {"A", "B", "C"}},
        {"A,B\nC", {"A", "B", "C"}},                  // LF alone, no final line end
        {"  lead,trail  \r\n", {"lead", "trail  "}},  // leading blanks skipped, trailing kept
        {"\"A, B\",C\r\n", {"A, B", "C"}},            // a quoted item holds a comma
        {"\" X\"junk,Y\r\n", {" X", "Y"}},            // text after the closing quote is dropped
        {"\"open\r\nB\r\n", {"open", "B"}},           // an unclosed quote ends at the line end
        {"A,\r\n", {"A", ""}},                        // a comma before the line end: an empty item
        {"A,", {"A", ""}},                            // ... also at the end of the data
        {",\r\n", {"", ""}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},  // a blank line is an item
        {"A\r\nB\r\n\x1a"
         "C\r\n",
         {"A", "B"}},  // code 26 ends the file
        {"", {}},
        {"say \"hi\",x\r\n", {"say \"hi\"", "x"}},  // a quote inside an item is plain text
    };
    for (const auto& c : cases) EXPECT_EQ(allItems(c.data), c.items) << c.data;
}

TEST(ItemReader, BlankLinesBetweenRecordsArePassedOver) {
    EXPECT_EQ(allItems("A,B\r\n\r\n   \r\nC,D\r\n\r\n\x1a", BlankLines::AreSkipped), (Items{"A", "B", "C", "D"}));
    ItemReader reader("\r\n\r\n", BlankLines::AreSkipped);
    EXPECT_TRUE(reader.atEnd());
}

TEST(ItemReader, PairsAndAPairCutShort) {
    ItemReader reader("T1,C1\r\nT2\r\n");
    auto first = readPair(reader);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first, "T1");
    EXPECT_EQ(first->second, "C1");
    EXPECT_TRUE(first->complete);
    auto second = readPair(reader);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->complete);
    EXPECT_FALSE(readPair(reader));
}

TEST(ItemEncoding, WhatNeedsQuotesAndWhatCannotBeStored) {
    struct Case {
        const char* text;
        std::optional<std::string> encoded;
    };
    const Case cases[] = {
        {"HELLO WORLD", "HELLO WORLD"}, {"Thing               ", "Thing               "},
        {"A, B", "\"A, B\""},           {" LEAD", "\" LEAD\""},
        {"SAY \"HI\"", "SAY \"HI\""},   {"\"QUOTED", std::nullopt},
        {"A, \"B\"", std::nullopt},     {"", ""},
        {"A\rB", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeItem(c.text), c.encoded) << c.text;
        if (c.encoded) {
            EXPECT_EQ(allItems(*c.encoded + ",x\r\n"), (Items{c.text, "x"})) << c.text;
        }
    }
}

}  // namespace
}  // namespace pzl
