/*
 * Tests the play files. Placeholder contents are built for the user, saved-game and score files,
 * and queue, score and hall-of-fame lines are read through the item syntax. Error-log lines are
 * appended, and an unended last line is completed first. `countPuzzleLines` reads an archive block
 * by block and must agree with `readPuzzleLines` and `lineOfDataAfterMark` on the whole content,
 * wherever a line, a pair or the end-of-file mark falls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FileTail.h"
#include "PlayFiles.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

// Thirty dots are the name field of an empty score line.
const std::string kDots(30, '.');

TEST(PlayFiles, PlaceholderContentsWhole) {
    EXPECT_EQ(userFileContent(), "NONE,00/00/00,0\r\n");
    EXPECT_EQ(userFileContent().size(), 17u);
    EXPECT_EQ(savedGameContent(), "NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 \r\n");
    EXPECT_EQ(savedGameContent().size(), 37u);
    // Each score line is the dotted name, a zero score, one 'N' per flag and a final ",N". A line
    // count of zero or less gives empty content.
    EXPECT_EQ(scoreFileContent(2, 4), kDots + ", 0 ,NNNN,N\r\n" + kDots + ", 0 ,NNNN,N\r\n");
    EXPECT_EQ(scoreFileContent(1, 0), kDots + ", 0 ,,N\r\n");
    EXPECT_EQ(scoreFileContent(0, 10), "");
    EXPECT_EQ(scoreFileContent(-3, 10), "");
}

TEST(PlayFiles, QueueLinesAndEmptyPositions) {
    PuzzleDatabase db(PuzzleKind::Regular, 600);
    db.loadFrom("P1,Thing\r\nP2,\" Odd, one\"\r\n");
    // Positions past the loaded records are written as an empty pair ",\r\n", and a category that
    // needs quotes stays quoted. Reading two lines back gives exactly the database's records, and
    // a last line with one item sets `cutShort`.
    EXPECT_EQ(puzzleLines(db, 1, 3), "P1,Thing\r\nP2,\" Odd, one\"\r\n,\r\n");
    auto read = readPuzzleLines(puzzleLines(db, 1, 2));
    EXPECT_FALSE(read.cutShort);
    EXPECT_EQ(read.records, db.records());
    EXPECT_TRUE(readPuzzleLines("A,B\r\nC\r\n").cutShort);
}

TEST(PlayFiles, ScoreLinesReadThroughTheItemSyntax) {
    auto lines = readScoreLines("ANN, 120 ,YYNY,N\r\nBOB,80,YYYY,N\r\nCY\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, "ANN");
    // The reader skips the blank before "120" but keeps the one after it.
    EXPECT_EQ(lines[0].score, "120 ");
    EXPECT_EQ(lines[1].solvedFlags, "YYYY");
    EXPECT_EQ(lines[2].name, "CY");
    EXPECT_EQ(lines[2].solvedFlags, "");
    // With a count of 5, only five of the ten placeholder lines are returned.
    EXPECT_EQ(readScoreLines(scoreFileContent(10, 3), 5).size(), 5u);
}

TEST(PlayFiles, HallOfFameReadsBothNumberFormsAndWritesFieldsAsHeld) {
    const std::string line = "ANN                           ,1, 1,0,0,0, 14\r\n";
    auto entries = readHallOfFame(line + "BOB,0,0,1,0,0,3\r\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].places[1], "1");  // the leading blank is skipped by the reader
    EXPECT_EQ(entries[0].points, "14");
    // Names are padded to 30 characters, so "BOB" gets 27 blanks.
    EXPECT_EQ(entries[1].name, "BOB" + std::string(27, ' '));
    // The written line drops the blanks that were read past in the number fields, but keeps the
    // padded name whole.
    EXPECT_EQ(hallOfFameLine(entries[0]), "ANN                           ,1,1,0,0,0,14\r\n");
    HallOfFameEntry odd{padName("SMITH, J"), {"1", "0", "0", "0", "0"}, " 10"};
    // A name holding a comma survives writing and reading back unchanged.
    EXPECT_EQ(readHallOfFame(hallOfFameLine(odd))[0].name, odd.name);
    // A name longer than 30 characters is left as it is.
    EXPECT_EQ(padName(std::string(33, 'L')), std::string(33, 'L'));
}

TEST(PlayFiles, ErrorLogLinesAppendToOneFile) {
    test::TempGameDir game;
    DateTime when{2026, 1, 2, 3, 4, 5};
    appendErrorLog(game.dir(), when, "NOT ENOUGH PUZZLES IN TIRZO DATABASE");
    appendErrorLog(game.dir(), when, "NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE");
    // Each entry is the date, three blanks, the time, three blanks and the message, ended by CR
    // LF.
    EXPECT_EQ(game.read(kErrorLog),
              "01-02-2026   03:04:05   NOT ENOUGH PUZZLES IN TIRZO DATABASE\r\n"
              "01-02-2026   03:04:05   NOT ENOUGH BONUS PUZZLES IN BONUS DATABASE\r\n");

    // A last line left without its end (a hand edit, an append cut off) is ended first.
    for (const char* unended : {"EDITED BY HAND", "EDITED BY HAND\r"}) {
        // The hand-edited file is written under a spelling other than `kErrorLog`'s, and the
        // earlier log is removed by `kErrorLog`'s own name. The append therefore finds this file
        // only through the case-blind match.
        game.write("pzlmaint.err", unended);
        std::filesystem::remove(game.path() / kErrorLog);
        appendErrorLog(game.dir(), when, "MAX 600 PUZZLES EXCEEDED-TRIM TIRZO.DAT FILE");
        // `unended[14]` is the character after "EDITED BY HAND": zero for the bare line, which
        // gets CR LF, and '\r' for the other, which gets only the missing LF.
        EXPECT_EQ(game.read("pzlmaint.err"),
                  std::string(unended) + (unended[14] ? "\n" : "\r\n") +
                      "01-02-2026   03:04:05   MAX 600 PUZZLES EXCEEDED-TRIM TIRZO.DAT FILE\r\n");
    }
}

// The count made block by block agrees with the whole-file reader, wherever a line, a
// pair of items or the end-of-file mark falls against the blocks.
TEST(PlayFiles, ACountedArchiveAgreesWithTheWholeReadAcrossBlocks) {
    // More than 200,000 bytes of records are built, mixing quoted items that hold commas, pairs
    // split over lines with a blank-only line between, and LF-only endings. Lines and pairs
    // therefore fall across block boundaries.
    std::string lines;
    for (int i = 0; lines.size() < 200'000; ++i)
        lines += i % 7 == 0   ? "\"QUOTED, TEXT " + std::to_string(i) + "\",Cat\r\n"
                 : i % 5 == 0 ? "SPLIT " + std::to_string(i) + "\r\n  \r\nCategory\r\n"
                              : "PUZZLE " + std::to_string(i) + ",Thing\n";
    // The two mark cases cut at 70,001 bytes. One follows the mark only with blanks and marks; the
    // other puts data 70,000 blanks past the mark, so it lies in a later block.
    const std::string cases[] = {
        "",
        "\r\n   \r\n",
        lines,
        lines + "LAST WITHOUT A CATEGORY",
        lines + "NO LINE END,Thing",
        lines.substr(0, 70'001) + "\x1a\r\n\x1a  \r\n",                     // a mark with nothing after it
        lines.substr(0, 70'001) + "\x1a" + std::string(70'000, ' ') + "X",  // data after the mark, a block on
        "A,B\r\n\x1a"
        "C,D\r\n",
    };
    for (const std::string& content : cases) {
        test::TempGameDir game;
        game.write("TIRZOQUE.OLD", content);
        // The count is asked for under a lower-case name, and must match the whole read on record
        // count, `cutShort` and the line of data after a mark.
        const auto counted = countPuzzleLines(game.dir(), "tirzoque.old");
        ASSERT_TRUE(counted);
        const PuzzleLines whole = readPuzzleLines(content);
        EXPECT_EQ(counted->records, whole.records.size()) << content.size();
        EXPECT_EQ(counted->cutShort, whole.cutShort) << content.size();
        EXPECT_EQ(counted->markLine, lineOfDataAfterMark(content)) << content.size();
    }
    test::TempGameDir empty;
    // A missing archive gives an empty result rather than a count of zero.
    EXPECT_FALSE(countPuzzleLines(empty.dir(), "TIRZOQUE.OLD"));
}

}  // namespace
}  // namespace pzl
