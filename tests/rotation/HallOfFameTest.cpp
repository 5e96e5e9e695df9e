#include <gtest/gtest.h>

#include <random>

#include "HallOfFame.h"
#include "Numbers.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

using test::crlf;

std::string padded(std::string_view name) { return padName(name); }

// Runs one update on the given files and returns the hall of fame written.
std::string updated(std::string_view hallOfFame, std::string_view scores) {
    test::TempGameDir game;
    game.write("TIRZO.HOF", hallOfFame);
    game.write("TIRZO.SCO", scores);
    commitAs(game.dir(), "set rotation", [&] { updateHallOfFame(game.dir()); });
    return game.read("TIRZO.HOF");
}

TEST(HallOfFame, CreditsPlacesKeepingEachFieldInTheFormItWasObtained) {
    const std::string dots(30, '.');
    const std::string annFirst = updated("", crlf({"ANN, 120 ,YYY,N"}));
    EXPECT_EQ(annFirst, crlf({padded("ANN") + ",1,0,0,0,0, 10"}));

    const std::string annSecond = updated(annFirst, crlf({"BOB, 150 ,YYY,N", "ANN, 120 ,YYY,N"}));
    EXPECT_EQ(annSecond, crlf({padded("ANN") + ",1, 1,0,0,0, 14", padded("BOB") + ",1,0,0,0,0, 10"}));

    // Nobody played: five placeholder lines credit one entry with every place.
    const std::string placeholder = dots + ", 0 ,NNN,N";
    EXPECT_EQ(updated("", crlf({placeholder, placeholder, placeholder, placeholder, placeholder, placeholder})),
              crlf({dots + ",1, 1, 1, 1, 1, 20"}));
}

TEST(HallOfFame, TwoScoreLinesCreditTwoPlacesAndCaseMakesADifferentPlayer) {
    EXPECT_EQ(updated("", crlf({"ann,1,Y,N", "ANN,1,Y,N"})),
              crlf({padded("ann") + ",1,0,0,0,0, 10", padded("ANN") + ",0,1,0,0,0, 4"}));
}

TEST(HallOfFame, PlayersOutsideTheFirstFiveKeepTheirLinesAndNoneIsDropped) {
    // 60 players already credited, one new one: all 61 are written.
    std::string table;
    for (int i = 0; i < 60; ++i) table += padded("OLD" + std::to_string(i)) + ", 2,0,0,0,0, 20\r\n";
    const std::string longName(34, 'L');  // written and compared as it stands
    const std::string result =
        updated(table, crlf({longName + ",9,Y,N", "OLD59,9,Y,N", "F3,9,Y,N", "F4,9,Y,N", "F5,9,Y,N", "OLD0,9,Y,N"}));

    std::string expected = padded("OLD59") + ",2, 1,0,0,0, 24\r\n";
    // Equal points change order: the untouched players come out reversed, fields as read.
    for (int i = 58; i >= 0; --i) expected += padded("OLD" + std::to_string(i)) + ",2,0,0,0,0,20\r\n";
    expected += longName + ",1,0,0,0,0, 10\r\n" + padded("F3") + ",0,0,1,0,0, 3\r\n" + padded("F4") +
                ",0,0,0,1,0, 2\r\n" + padded("F5") + ",0,0,0,0,1, 1\r\n";
    EXPECT_EQ(result, expected);
}

TEST(HallOfFame, ExchangeSortOrdersEqualPointsTheWayTheGameExpects) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> table;  // name, points
        std::string expectedOrder;
    };
    const Case cases[] = {
        {{{"P", "10"}, {"Q", "10"}, {"R", "10"}}, "RQP"},
        {{{"P", "10"}, {"Q", "20"}, {"R", "10"}}, "QRP"},
        {{{"P", "5"}, {"Q", " 30"}, {"R", "7"}, {"S", "30"}}, "SQRP"},
    };
    for (const auto& c : cases) {
        std::vector<HallOfFameEntry> table;
        for (const auto& [name, points] : c.table) table.push_back({name, {"0", "0", "0", "0", "0"}, points});
        sortByPoints(table);
        std::string order;
        for (const auto& entry : table) order += entry.name;
        EXPECT_EQ(order, c.expectedOrder);
    }
}

// The exchange procedure as the game describes it, n x n exchanges: the yardstick of the
// sort, which finds the same order without them.
void exchangeSort(std::vector<HallOfFameEntry>& table) {
    const std::size_t n = table.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = n - 1; j > i; --j)
            if (readNumber(table[j].points) >= readNumber(table[j - 1].points)) std::swap(table[j], table[j - 1]);
}

TEST(HallOfFame, TheSortGivesTheExchangeProceduresOrderOnRandomTables) {
    std::mt19937 random(20261213);
    for (int trial = 0; trial < 3000; ++trial) {
        // Few distinct points, so that equal points abound; now and then text forms of
        // the same number (" 7", "7", "7.2") and text that reads as 0.
        const int size = static_cast<int>(random() % 40);
        const int distinct = 1 + static_cast<int>(random() % 6);
        std::vector<HallOfFameEntry> table;
        for (int i = 0; i < size; ++i) {
            const int value = static_cast<int>(random() % static_cast<unsigned>(distinct));
            const char* forms[] = {"", " ", ""};
            std::string points = forms[random() % 3] + std::to_string(value * 3);
            if (random() % 10 == 0) points = value == 0 ? "none" : std::to_string(value * 3) + ".2";
            table.push_back({"P" + std::to_string(i), {"0", "0", "0", "0", "0"}, points});
        }
        auto expected = table;
        exchangeSort(expected);
        sortByPoints(table);
        ASSERT_EQ(table, expected) << "trial " << trial;
    }
}

TEST(HallOfFame, MissingFilesCountAsEmpty) {
    test::TempGameDir game;
    commitAs(game.dir(), "set rotation", [&] { updateHallOfFame(game.dir()); });
    EXPECT_EQ(game.read("TIRZO.HOF"), "");
    game.write("TIRZO.SCO", crlf({"ANN,1,Y,N"}));
    std::filesystem::remove(game.path() / "TIRZO.HOF");
    commitAs(game.dir(), "set rotation", [&] { updateHallOfFame(game.dir()); });
    EXPECT_EQ(game.read("TIRZO.HOF"), crlf({padded("ANN") + ",1,0,0,0,0, 10"}));
}

}  // namespace
}  // namespace pzl
