// A byte-order mark at the head of a game file is passed over by every reader and never
// written back: the first record reads as it would without it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CategoryTable.h"
#include "FileTail.h"
#include "PlayFiles.h"
#include "PuzzleDatabase.h"
#include "Settings.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

using test::crlf;

// Each reader is run twice, on the content with the mark and on the same content without it, and
// the two first records must match.
TEST(ByteOrderMark, EveryReaderReadsTheFirstRecordAsWithoutIt) {
    const std::string mark(kByteOrderMark);
    struct Case {
        const char* kind;
        std::string content;
        std::function<std::string(std::string_view)> first;  // what the reader makes of the first record
    };
    const Case cases[] = {
        {"database", crlf({"HOT DOG,Thing"}),
         [](std::string_view c) {
             // The lambda takes `at(1)` as the database's first record.
             PuzzleDatabase db(PuzzleKind::Regular, 600);
             db.loadFrom(c);
             return db.at(1).text;
         }},
        {"queue or archive", crlf({"HOT DOG,Thing"}),
         [](std::string_view c) { return readPuzzleLines(c).records.at(0).text; }},
        {"score file", crlf({"ANN, 300 ,YY,N"}), [](std::string_view c) { return readScoreLines(c).at(0).name; }},
        {"hall of fame", crlf({"ANN,1,0,0,0,0,10"}), [](std::string_view c) { return readHallOfFame(c).at(0).name; }},
        {"control file", controlFileContent("game.cfg"),
         [](std::string_view c) { return parseControlFile(c).configName; }},
        {"game configuration", test::gameConfig("4", "3", "2"),
         [](std::string_view c) { return parseGameConfig(c, "GAME.CFG").scoreLineCountText; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The expected value is the reader's own result without the mark, so the test does not
        // depend on how each reader trims or pads a field.
        EXPECT_EQ(c.first(mark + c.content), c.first(c.content));
    }
}

TEST(ByteOrderMark, TheCountedArchiveAndTheCategoryTablePassOverItAndASaveDropsIt) {
    test::TempGameDir game;
    const std::string mark(kByteOrderMark);
    game.write("TIRZOQUE.OLD", mark + test::puzzles("P", 3));
    // All three records are counted, so the mark did not join the first record or disturb it.
    EXPECT_EQ(countPuzzleLines(game.dir(), "TIRZOQUE.OLD")->records, 3u);

    const std::string table = CategoryTable::defaults().bytes();
    game.write(kCategoryFile, mark + table + "beyond");
    // Slot 0 reads as the default's first 20 bytes, so the table was not shifted by the mark's
    // length.
    EXPECT_EQ(loadCategoryTable(game.dir()).slots[0], "Occupation          ");
    // The save runs inside `commitAs`, because a change outside a transaction throws
    // `std::logic_error` (see GameDirTest).
    commitAs(game.dir(), "category change", [&] { saveCategoryTable(game.dir(), loadCategoryTable(game.dir())); });
    EXPECT_EQ(game.read(kCategoryFile), table + "beyond");

    game.write("TIRZO.DAT", mark + test::puzzles("P", 2));
    PuzzleDatabase db(PuzzleKind::Regular, 600);
    ASSERT_TRUE(readDatabase(game.dir(), db));
    commitAs(game.dir(), "puzzle entry", [&] { saveDatabase(game.dir(), db); });
    // The written database equals the content without the mark, so saving the loaded records drops
    // it.
    EXPECT_EQ(game.read("TIRZO.DAT"), test::puzzles("P", 2));
}

}  // namespace
}  // namespace pzl
