// PZLPUZZL from a script: the databases and the category file listed and searched, one
// puzzle added or removed, without a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltProgram.h"
#include "DirSnapshot.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

// Room for one more regular puzzle; the bonus database is full. É is code 144 in the
// files; the end-of-file mark and the notes after it must outlive every rewrite.
const std::string kControl = test::crlf({"GAME.CFG", " 5", " 2", " 35", " 100"});
// Four CRLF records: a lower-case text, and one text twice under two categories, so that --remove
// takes out both.
const std::string kRegular =
    "HOT DOG STAND,Thing               \r\nCAF\x90 AU LAIT,Place\r\nhot potato,Thing\r\nHOT DOG STAND,Event\r\n"
    "\x1aold notes";
// Two bonus records, which fill the bonus database, as the refused --add reports with "holds 2 of
// 2".
const std::string kBonus = test::crlf({"GOLD BAR,Thing", "SILVER BAR,Thing"});
// Three slots written; the file ends there, so the others read as empty.
const std::string kCategories = std::string("Occupation          Big Event           ") + std::string(20, ' ');

void writeGame(const test::TempGameDir& game) {
    game.write("PZLCNTL.DAT", kControl);
    game.write("TIRZO.DAT", kRegular);
    game.write("BONUS.DAT", kBonus);
    game.write("TIRZO.CAT", kCategories);
}

// Expected --categories output: the slot number right-aligned in two characters, two blanks, then
// the name with its trailing blanks trimmed. Slot 3 is all blanks and prints nothing after them;
// slots 4 to 30 lie past the end of the file and print 20 dots. Slot 9 prints as " 9", slot 10 as
// "10".
std::string categoryListing() {
    std::string out = " 1  Occupation\n 2  Big Event\n 3  \n";
    for (int slot = 4; slot <= 30; ++slot)
        out += (slot < 10 ? " " : "") + std::to_string(slot) + "  ....................\n";
    return out;
}

// With this setting, file bytes are written as UTF-8 and UTF-8 arguments are turned back into file
// bytes, as the two --list cases show side by side.
const std::string kUtf8 = "PZL_TERMINAL_CHARSET=UTF-8";
struct ScriptCase {
    std::vector<std::string> arguments;
    std::string environment;
    int status;
    std::string output;
    // Only this prefix of standard error is compared; an empty prefix requires standard error to
    // be empty.
    std::string errorsStart;
    // The expected database contents after the run; by default both are left exactly as written.
    std::string regular = kRegular;
    std::string bonus = kBonus;
};
// Each run on a fresh copy of the game above.
const ScriptCase kScriptCases[] = {
    {{"--list"},
     kUtf8,
     0,
     "HOT DOG STAND,Thing               \nCAF\xC3\x89 AU LAIT,Place\nhot potato,Thing\nHOT DOG STAND,Event\n",
     ""},
    {{"--list"},
     "PZL_TERMINAL_CHARSET=CP437",
     0,
     "HOT DOG STAND,Thing               \nCAF\x90 AU LAIT,Place\nhot potato,Thing\nHOT DOG STAND,Event\n",
     ""},
    {{"--list", "--bonus"}, kUtf8, 0, "GOLD BAR,Thing\nSILVER BAR,Thing\n", ""},
    {{"--find", "hot", "dog"}, kUtf8, 0, "HOT DOG STAND,Thing               \nHOT DOG STAND,Event\n", ""},
    {{"--find", "Hot"}, kUtf8, 0, "HOT DOG STAND,Thing               \nhot potato,Thing\nHOT DOG STAND,Event\n", ""},
    {{"--find", "caf\xC3\x89 LAIT"}, kUtf8, 0, "CAF\xC3\x89 AU LAIT,Place\n", ""},
    {{"--find", "hot", "lait"}, kUtf8, 1, "", "PZLPUZZL: no puzzle of TIRZO.DAT holds all of: hot lait\n"},
    {{"--find", "SILVER"}, kUtf8, 1, "", "PZLPUZZL: no puzzle of TIRZO.DAT holds all of: SILVER\n"},
    {{"--categories"}, kUtf8, 0, categoryListing(), ""},
    // The text in capitals as the import puts it, its accented letters as they are.
    {{"--add",
      "Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
      "e,Thing"},
     kUtf8,
     0,
     "",
     "PZLPUZZL: PUZZLE ADDED to TIRZO.DAT, which now holds 5: CR\xC3\xA8ME BR\xC3\xBBL\xC3\xA9"
     "E,Thing\n",
     "HOT DOG STAND,Thing               \r\nCAF\x90 AU LAIT,Place\r\nhot potato,Thing\r\nHOT DOG STAND,Event\r\n"
     "CR\x8AME BR\x96L\x82"
     "E,Thing\r\n\x1aold notes"},
    {{"--add", "  \"a, b, c\",Place"},
     kUtf8,
     0,
     "",
     "PZLPUZZL: PUZZLE ADDED to TIRZO.DAT, which now holds 5: \"A, B, C\",Place\n",
     "HOT DOG STAND,Thing               \r\nCAF\x90 AU LAIT,Place\r\nhot potato,Thing\r\nHOT DOG STAND,Event\r\n"
     "\"A, B, C\",Place\r\n\x1aold notes"},
    {{"--add", "tiny,Thing"},
     kUtf8,
     1,
     "",
     "PZLPUZZL: the puzzle given (\"tiny\", \"Thing\"): >>ERROR<< Puzzle Too Long(Max=35). Nothing was added"},
    {{"--add", "ONE PUZZLE,Thing\nTWO PUZZLE,Thing"},
     kUtf8,
     1,
     "",
     "PZLPUZZL: the line given holds 2 puzzles; --add takes exactly one. Nothing was added.\n"},
    {{"--add", "A LONE PUZZLE"}, kUtf8, 1, "", "PZLPUZZL: The puzzle given ends in the middle of record 1"},
    {{"--add", "SNOW \xE2\x98\x83 MAN,Thing"},
     kUtf8,
     1,
     "",
     "PZLPUZZL: The puzzle given is written in UTF-8 and holds on line 1 the character U+2603"},
    {{"--add", "BRONZE BAR,Thing", "--bonus"},
     kUtf8,
     1,
     "",
     "PZLPUZZL: MAX NUMBER OF PUZZLES REACHED: BONUS.DAT holds 2 of 2 puzzles. Nothing was added.\n"},
    {{"--remove", "HOT DOG STAND"},
     kUtf8,
     0,
     "",
     "PZLPUZZL: PUZZLES REMOVED: 2 puzzles with the text \"HOT DOG STAND\" removed from TIRZO.DAT, which now "
     "holds 2 puzzles.\n",
     "CAF\x90 AU LAIT,Place\r\nhot potato,Thing\r\n\x1aold notes"},
    {{"--remove", "CAF\xC3\x89 AU LAIT"},
     kUtf8,
     0,
     "",
     "PZLPUZZL: PUZZLES REMOVED: 1 puzzle with the text",
     "HOT DOG STAND,Thing               \r\nhot potato,Thing\r\nHOT DOG STAND,Event\r\n\x1aold notes"},
    {{"--remove", "SILVER BAR", "--bonus"},
     kUtf8,
     0,
     "",
     "PZLPUZZL: PUZZLES REMOVED: 1 puzzle",
     kRegular,
     test::crlf({"GOLD BAR,Thing"})},
    {{"--remove", "hot dog stand"},
     kUtf8,
     1,
     "",
     "PZLPUZZL: TIRZO.DAT holds no puzzle whose text is exactly \"hot dog stand\". Nothing was removed.\n"},
    {{"--categories", "--bonus"}, kUtf8, 2, "", "PZLPUZZL: --bonus does not go with --categories\n"},
    {{"--bonus"}, kUtf8, 2, "", "PZLPUZZL: --bonus goes with --list, --find, --add or --remove\n"},
    {{"--list", "--remove", "HOT DOG STAND"}, kUtf8, 2, "", "PZLPUZZL: --list, --find, --categories, --add"},
    {{"--remove"}, kUtf8, 2, "", "PZLPUZZL: --remove needs a value\n"},
    {{"--find", " "}, kUtf8, 2, "", "PZLPUZZL: --find needs a value\n"},
    {{"--list", "TIRZO.DAT"}, kUtf8, 2, "", "PZLPUZZL: --list takes no other word: TIRZO.DAT\n"},
};

TEST(PuzzleScript, EachOptionGivesItsOutputStatusAndFiles) {
    for (const ScriptCase& c : kScriptCases) {
        std::string where;
        // The arguments joined with blanks label any failure of this case.
        for (const std::string& word : c.arguments) where += word + " ";
        SCOPED_TRACE(where);
        test::TempGameDir game;
        writeGame(game);
        const auto before = test::dirSnapshot(game.path());
        // The environment holds only the case's charset entry.
        const auto run = test::runBuiltProgram("PZLPUZZL", game.path(), c.arguments, {c.environment});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.output);
        // substr with a longer length returns the whole string, so shorter output fails the
        // comparison instead of throwing.
        EXPECT_EQ(run.errors.substr(0, c.errorsStart.size()), c.errorsStart) << run.errors;
        if (c.errorsStart.empty()) {
            EXPECT_EQ(run.errors, "");
        }
        EXPECT_EQ(game.read("TIRZO.DAT"), c.regular);
        EXPECT_EQ(game.read("BONUS.DAT"), c.bonus);
        // A failing run must leave the whole directory as it was, not just the two databases.
        if (c.status != 0) {
            EXPECT_EQ(test::dirSnapshot(game.path()), before);
        }
    }
}

// A scripted change keeps its restore point, and PZLMAINT --restore undoes it.
TEST(PuzzleScript, AChangeIsUndoneByItsRestorePoint) {
    struct Case {
        std::vector<std::string> arguments;
        std::string operation;
    };
    const Case cases[] = {
        {{"--add", "NEW PUZZLE,Place"}, "PZLPUZZL  puzzle addition"},
        {{"--remove", "hot potato"}, "PZLPUZZL  puzzle removal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        test::TempGameDir game;
        writeGame(game);
        // The change must succeed and actually alter the regular file before the restore is tried.
        ASSERT_EQ(test::runBuiltProgram("PZLPUZZL", game.path(), c.arguments).status, 0);
        ASSERT_NE(game.read("TIRZO.DAT"), kRegular);

        // The listing shows one restore point per line with its id as the first word, so the id is
        // read from the line that names the operation.
        const auto points = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore-points"});
        const std::size_t at = points.output.find(c.operation);
        ASSERT_NE(at, std::string::npos) << points.output;
        const std::size_t lineStart = points.output.rfind('\n', at) + 1;  // npos + 1: the first line
        // The id runs from the start of that line to its first blank.
        const std::string id = points.output.substr(lineStart, points.output.find(' ', lineStart) - lineStart);

        const auto restored = test::runBuiltProgram("PZLMAINT", game.path(), {"--restore", id});
        EXPECT_EQ(restored.status, 0) << restored.errors;
        // After the restore both databases are byte for byte as writeGame left them.
        EXPECT_EQ(game.read("TIRZO.DAT"), kRegular);
        EXPECT_EQ(game.read("BONUS.DAT"), kBonus);
    }
}

}  // namespace
}  // namespace pzl
