/*
 * Tests the category file as a table of 20-byte slots held in 600 bytes. Loading and saving it
 * round-trip every byte, including bytes past 600 and slots with trailing blanks. A short file and
 * a missing file are also covered: loading creates nothing, a cut-off slot reads as `kEmptySlot`,
 * and saving grows the file to 600 bytes, filling unused slots with dots. Each save runs inside
 * `commitAs`.
 */
#include <gtest/gtest.h>

#include "CategoryTable.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

TEST(CategoryTable, DefaultTableBytes) {
    std::string bytes = CategoryTable::defaults().bytes();
    // 600 bytes hold 30 slots of 20. The defaults fill the first seven slots (140 bytes) with
    // blank-padded names, and the remaining 460 bytes are dots.
    ASSERT_EQ(bytes.size(), 600u);
    EXPECT_EQ(bytes.substr(0, 40), "Occupation          Event               ");
    EXPECT_EQ(bytes.substr(100, 20), "Thing               ");
    EXPECT_EQ(bytes.substr(120, 20), "Phrase              ");
    EXPECT_EQ(bytes.substr(140), std::string(460, '.'));
}

TEST(CategoryTable, LoadAndSaveKeepTheFirst600BytesAndAnythingBeyond) {
    std::string table = CategoryTable::defaults().bytes();
    // Slot 8 (bytes 160 to 179) is given trailing blanks, so a save that trimmed them would fail
    // the comparison.
    table.replace(160, 20, "Ends with blanks    ");
    struct Case {
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {table, table}, {table + std::string(50, 'z'), table + std::string(50, 'z')},  // bytes past 600 stay
    };
    for (const auto& c : cases) {
        test::TempGameDir game;
        game.write(kCategoryFile, c.before);
        commitAs(game.dir(), "category change", [&] { saveCategoryTable(game.dir(), loadCategoryTable(game.dir())); });
        EXPECT_EQ(game.read(kCategoryFile), c.after);
    }
}

TEST(CategoryTable, ShortOrMissingFileReadsAsEmptySlotsAndGrowsTo600) {
    test::TempGameDir game;
    EXPECT_EQ(loadCategoryTable(game.dir()).slots[0], kEmptySlot);
    EXPECT_FALSE(game.exists(kCategoryFile));  // loading writes nothing

    std::string hundred = CategoryTable::defaults().bytes().substr(0, 100);
    game.write(kCategoryFile, hundred.substr(0, 95));
    auto table = loadCategoryTable(game.dir());
    EXPECT_EQ(table.slots[3], "People              ");
    EXPECT_EQ(table.slots[4], kEmptySlot);  // a slot cut short reads as empty
    table.slots[4] = padSlot("Person");
    commitAs(game.dir(), "category change", [&] { saveCategoryTable(game.dir(), table); });
    std::string saved = game.read(kCategoryFile);
    EXPECT_EQ(saved.size(), 600u);
    // The first 100 bytes match the defaults, so `padSlot("Person")` gives the same 20 bytes as
    // the default's slot 4.
    EXPECT_EQ(saved.substr(0, 100), hundred);
    // The other 25 slots are written as dots, the same filler the default table uses.
    EXPECT_EQ(saved.substr(100), std::string(500, '.'));
}

}  // namespace
}  // namespace pzl
