/*
 * Tests how the puzzle databases are loaded, saved and counted. loadDatabase reads a game file
 * into a PuzzleDatabase of a given kind and limit, and on overflow shows a message screen and
 * pauses. readDatabase and loadFrom parse CR LF text into comma-split records. saveDatabase writes
 * the records back inside commitAs. Each test checks the result through a TempGameDir's files and
 * a FakeConsole's rows, pauses and snapshots.
 */
#include <gtest/gtest.h>

#include "BoxText.h"
#include "DatabaseLoad.h"
#include "FakeConsole.h"
#include "FramedScreen.h"
#include "PuzzleDatabase.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

// An empty file loads successfully as zero puzzles. Exactly 600 puzzles against a limit of 600
// still fit: the database is whole, at(600) reaches the last one, so numbering starts at 1, and no
// pause is shown.
TEST(DatabaseLoad, EmptyExactlyAtTheLimitAndPastIt) {
    test::TempGameDir game;
    FakeConsole console;
    PuzzleDatabase empty(PuzzleKind::Regular, 600);
    game.write("TIRZO.DAT", "");
    EXPECT_TRUE(loadDatabase(console, game.dir(), empty, kStandardWorkArea));
    EXPECT_EQ(empty.count(), 0);

    game.write("TIRZO.DAT", test::puzzles("PUZZLE ", 600, test::kThingSlot));
    PuzzleDatabase full(PuzzleKind::Regular, 600);
    EXPECT_TRUE(loadDatabase(console, game.dir(), full, kStandardWorkArea));
    EXPECT_EQ(full.count(), 600);
    EXPECT_TRUE(full.isWhole());
    EXPECT_EQ(full.at(600).text, "PUZZLE 600");
    EXPECT_TRUE(console.pauses().empty());
}

// One puzzle past the limit makes the load fail for either kind. The extra puzzle is counted, but
// only `limit` records are kept. Afterwards the database refuses to save or append, and the file
// on disk stays exactly as it was.
TEST(DatabaseLoad, CapacityFailureMessagesAndState) {
    for (auto [kind, limit, file] :
         {std::tuple{PuzzleKind::Regular, 600, "TIRZO.DAT"}, std::tuple{PuzzleKind::Bonus, 100, "BONUS.DAT"}}) {
        test::TempGameDir game;
        FakeConsole console;
        // The queued key lets the pause on the message screen end.
        console.key('q');
        game.write(file, test::puzzles("PUZZLE ", limit + 1, test::kThingSlot));
        PuzzleDatabase db(kind, limit);
        EXPECT_FALSE(loadDatabase(console, game.dir(), db, kStandardWorkArea));
        EXPECT_EQ(db.count(), limit + 1);
        EXPECT_EQ(db.state(), PuzzleDatabase::State::OverLimit);
        EXPECT_EQ(db.records().size(), static_cast<std::size_t>(limit));
        EXPECT_EQ(console.pauses(), std::vector<int>{3});

        // The first snapshot is checked row by row against fixed indents, such as 17 blanks before
        // the limit line and 21 before the trim line.
        const std::string& shown = console.snapshots().at(0);
        auto row = [&](int r) { return test::screenTextRow(shown, r); };
        EXPECT_EQ(row(9), test::screenRow(std::string(17, ' ') + "The System Can Only Accept " + std::to_string(limit) +
                                          " Puzzles!"));
        EXPECT_EQ(row(11), test::screenRow(std::string(21, ' ') + "PLEASE TRIM THE " + file + " FILE!"));
        EXPECT_EQ(row(23), test::screenRow(std::string(24, ' ') + "Press [ENTER] to Continue...."));
        EXPECT_THROW(saveDatabase(game.dir(), db), std::logic_error);
        EXPECT_THROW(db.append({"NEW ONE", "Thing"}), std::logic_error);
        EXPECT_EQ(game.read(file), test::puzzles("PUZZLE ", limit + 1, test::kThingSlot));
    }
}

// loadFrom calls the callback once for each puzzle it takes, and stops right after counting the
// first puzzle beyond the limit. With a limit of 100 and 5000 given, the callback runs 100 times
// and count() is 101.
TEST(DatabaseLoad, StopsAtThePuzzlePastTheLimit) {
    PuzzleDatabase db(PuzzleKind::Bonus, 100);
    int reads = 0;
    db.loadFrom(test::puzzles("PUZZLE ", 5000, test::kThingSlot), [&] { ++reads; });
    EXPECT_EQ(reads, 100);
    EXPECT_EQ(db.count(), 101);
}

// Items are paired in order regardless of line ends, so a line with one item pulls the next line's
// first item in as its second field. The last record is left as "Thing" with an empty second
// field.
TEST(DatabaseLoad, ALineWithoutACommaShiftsEveryLaterItem) {
    PuzzleDatabase db(PuzzleKind::Regular, 600);
    db.loadFrom("FIRST PUZZLE\r\nSECOND PUZZLE,Place\r\nTHIRD PUZZLE,Thing\r\n");
    ASSERT_EQ(db.count(), 3);
    EXPECT_EQ(db.at(1), (PuzzleRecord{"FIRST PUZZLE", "SECOND PUZZLE"}));
    EXPECT_EQ(db.at(2), (PuzzleRecord{"Place", "THIRD PUZZLE"}));
    EXPECT_EQ(db.at(3), (PuzzleRecord{"Thing", ""}));
}

// Quoted fields keep their commas and leading blanks, unquoted fields keep trailing blanks, and an
// inner quote in an unquoted field is kept.
TEST(DatabaseSave, RoundTripsByteForByteAndUnderALowerCaseName) {
    test::TempGameDir game;
    const std::string content =
        "HIDDEN TREASURE,Thing               \r\n"
        "\"ONE, TWO, THREE\",Phrase              \r\n"
        "\" LEADING BLANK\",\" Odd\"\r\n"
        "SAY \"CHEESE\",Phrase\r\n";
    // A blank line and an end mark are not puzzles; the mark and what follows it are kept.
    game.write("TIRZO.DAT", content + "\r\n\x1aNOT A PUZZLE,Thing\r\n");
    PuzzleDatabase db(PuzzleKind::Regular, 600);
    ASSERT_TRUE(readDatabase(game.dir(), db));
    EXPECT_EQ(db.count(), 4);
    EXPECT_EQ(db.at(2).text, "ONE, TWO, THREE");
    EXPECT_EQ(db.at(3), (PuzzleRecord{" LEADING BLANK", " Odd"}));
    db.append({"NEW PUZZLE", "Event               "});
    // Saving under another spelling writes onto the existing TIRZO.DAT; the listing shows that no
    // second file appears.
    commitAs(game.dir(), "puzzle entry", [&] { saveDatabase(game.dir(), db, "tirzo.DAT"); });
    EXPECT_EQ(game.listing(), "TIRZO.DAT\n");
    // The appended record follows the four originals and comes before the end mark and its tail.
    // The blank line that stood before the mark is not written back.
    EXPECT_EQ(game.read("TIRZO.DAT"), content + "NEW PUZZLE,Event               \r\n\x1aNOT A PUZZLE,Thing\r\n");
}

// A field holding both quotes and a comma cannot be stored, so the save throws OperatorError
// before the file is touched.
TEST(DatabaseSave, ARecordThatCannotBeStoredChangesNothing) {
    test::TempGameDir game;
    game.write("BONUS.DAT", "OLD ONE,Thing\r\n");
    PuzzleDatabase db(PuzzleKind::Bonus, 100);
    ASSERT_TRUE(readDatabase(game.dir(), db));
    db.append({"\"QUOTE, AND COMMA\"", "Thing"});
    EXPECT_THROW(saveDatabase(game.dir(), db), OperatorError);
    EXPECT_EQ(game.read("BONUS.DAT"), "OLD ONE,Thing\r\n");
}

// Both counts share row 7, bonus first: 12 blanks, the bonus count, 13 blanks, then the regular
// count.
TEST(CountLine, BothCountsAsCountFields) {
    PuzzleDatabase regular(PuzzleKind::Regular, 600), bonus(PuzzleKind::Bonus, 100);
    regular.loadFrom(test::puzzles("PUZZLE ", 587, test::kThingSlot));
    bonus.loadFrom(test::puzzles("PUZZLE ", 42, test::kThingSlot));
    FakeConsole console;
    showCounts(console, regular, bonus);
    EXPECT_EQ(console.row(7), test::screenRow(std::string(12, ' ') + "Bonus  Puzzles:  42" + std::string(13, ' ') +
                                              "Regular Puzzles: 587"));
}

}  // namespace
}  // namespace pzl
