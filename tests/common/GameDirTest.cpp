/*
 * Tests file access through the game directory. Names match without regard to case, and a write
 * keeps the existing file's spelling. A name present under several spellings is refused for read,
 * replace, append and remove alike, with every file left as it was. Each change must run inside
 * `commitAs`, and outside it throws `std::logic_error`. `FileFaults::failAt` injects a failure at
 * one step of a replace, and the old file must survive it with no temporary file left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "FileFaults.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

TEST(GameDir, NamesAreMatchedWithoutRegardToCase) {
    test::TempGameDir game;
    game.write("BONUSQUE.OLD", "Q,C\r\n");
    EXPECT_EQ(game.dir().read("bonusque.OLD"), "Q,C\r\n");
    commitAs(game.dir(), "import", [&] { game.dir().replace("bonusque.OLD", "R,C\r\n"); });
    EXPECT_EQ(game.listing(), "BONUSQUE.OLD\n");  // the existing file keeps its name
    EXPECT_EQ(game.read("BONUSQUE.OLD"), "R,C\r\n");
    commitAs(game.dir(), "import", [&] { game.dir().remove("Bonusque.old"); });
    EXPECT_EQ(game.listing(), "");
}

TEST(GameDir, ANameWithSeveralSpellingsIsNeitherReadNorWritten) {
    test::TempGameDir game;
    game.write("tirzo.DAT", "lower");
    game.write("TIRZO.DAT", "upper");
    for (const char* spelling : {"TIRZO.DAT", "tirzo.DAT", "Tirzo.Dat"}) {
        // The refusal names the spelling that was asked for, and lists both spellings found, in
        // the order the expected text shows.
        const std::string refusal = "The file " + std::string(spelling) + " is in " + game.path().string() +
                                    " under 2 spellings (TIRZO.DAT, tirzo.DAT). Keep one of them, with the contents "
                                    "to keep, and start again. No file was changed.";
        // All four uses are run through `commitAs`, so the refusal is checked for reads inside a
        // transaction too.
        for (const auto& use : std::initializer_list<std::function<void()>>{
                 [&] { game.dir().read(spelling); }, [&] { game.dir().replace(spelling, "new"); },
                 [&] { game.dir().append(spelling, "new"); }, [&] { game.dir().remove(spelling); }}) {
            try {
                commitAs(game.dir(), "import", use);
                ADD_FAILURE() << spelling << " was used";
            } catch (const OperatorError& e) {
                EXPECT_EQ(e.what(), refusal);
            }
        }
    }
    // After all twelve refusals, both files still hold their own contents.
    EXPECT_EQ(game.read("tirzo.DAT"), "lower");
    EXPECT_EQ(game.read("TIRZO.DAT"), "upper");
    // One spelling is read and written under its own name, whatever the spelling asked for.
    std::filesystem::remove(game.path() / "TIRZO.DAT");
    // Only lower-case "tirzo.DAT" is left, so an append asked for as "TIRZO.DAT" goes to that file
    // under its own name.
    commitAs(game.dir(), "import", [&] { game.dir().append("TIRZO.DAT", "+"); });
    EXPECT_EQ(game.listing(), "tirzo.DAT\n");
    EXPECT_EQ(game.read("tirzo.DAT"), "lower\r\n+");  // an unended last line is ended first
}

TEST(GameDir, ReplaceKeepsPermissionsAndLeavesNoTemporaryFile) {
    test::TempGameDir game;
    game.write("TIRZO.SCO", "old");
    ::chmod((game.path() / "TIRZO.SCO").c_str(), 0600);
    commitAs(game.dir(), "set rotation", [&] { game.dir().replace("TIRZO.SCO", "new"); });
    struct stat st {};
    ::stat((game.path() / "TIRZO.SCO").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(game.read("TIRZO.SCO"), "new");
    EXPECT_EQ(game.listing(), "TIRZO.SCO\n");
}

TEST(GameDir, AppendCreatesThenAdds) {
    test::TempGameDir game;
    commitAs(game.dir(), "set rotation", [&] {
        game.dir().append("TIRZOQUE.OLD", "A,B\r\n");
        // The second append, under another spelling, adds to the file the first one created rather
        // than making a second file.
        game.dir().append("tirzoque.old", "C,D\r\n");
    });
    EXPECT_EQ(game.read("TIRZOQUE.OLD"), "A,B\r\nC,D\r\n");
}

TEST(GameDir, AChangeOutsideATransactionIsAProgrammingErrorAndChangesNothing) {
    test::TempGameDir game;
    game.write("TIRZO.DAT", "OLD,Thing\r\n");
    EXPECT_THROW(game.dir().replace("TIRZO.DAT", "new"), std::logic_error);
    EXPECT_THROW(game.dir().append("TIRZO.DAT", "new"), std::logic_error);
    EXPECT_THROW(game.dir().remove("TIRZO.DAT"), std::logic_error);
    EXPECT_EQ(game.read("TIRZO.DAT"), "OLD,Thing\r\n");
    EXPECT_EQ(game.listing(), "TIRZO.DAT\n");
}

TEST(GameDir, MissingFileAndFailedWriteNameTheFileAndChangeNothing) {
    test::TempGameDir game;
    try {
        game.dir().read("TIRZO.DAT");
        FAIL() << "no error for a missing file";
    } catch (const OperatorError& e) {
        EXPECT_NE(std::string(e.what()).find("TIRZO.DAT"), std::string::npos) << e.what();
    }
    // `readIfExists` gives an empty result for a missing file where `read` throws a message naming
    // it.
    EXPECT_FALSE(game.dir().readIfExists("TIRZO.DAT"));

    // A write, a flush or a rename that fails: the old file stays, with no temporary file beside it.
    game.write("TIRZO.DAT", "old");
    for (int step = 1; step <= 3; ++step) {
        // Each round injects a failure at one step and clears it before checking, so one round's
        // fault cannot carry into the next. The error text carries "No space left on device".
        FileFaults::failAt(step);
        try {
            commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", "new"); });
            ADD_FAILURE() << "no error for failing step " << step;
        } catch (const OperatorError& e) {
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
        }
        FileFaults::clear();
        EXPECT_EQ(game.read("TIRZO.DAT"), "old");
        EXPECT_EQ(game.listing(), "TIRZO.DAT\n");
    }
}

}  // namespace
}  // namespace pzl
