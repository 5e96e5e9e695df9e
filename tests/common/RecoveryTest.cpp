// Recovery at start-up on leftovers made by hand: a complete journal is finished, a torn
// or unverifiable one is discarded with its staged files, and orphan temporaries go.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "DirSnapshot.h"
#include "Journal.h"
#include "Recovery.h"
#include "RestorePoints.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

using Files = std::map<std::string, std::string>;

// The journal of a merge that puts TIRZO.DAT with the archive added and deletes the
// archive, with the staged file holding `staged` (whole, or torn).
Journal stagedMerge(const test::TempGameDir& game, std::string_view staged) {
    // The staged copy is checked against the sum of "OLD\r\nNEW\r\n", so any other `staged` text
    // fails that check.
    game.write(".pzlstage.TIRZO.DAT.a1b2c3", staged);
    // Fields in order: the change's description, the puts (staged name, target, content sum), the
    // names to delete, and no restore-point record.
    return {"merge TIRZOQUE.OLD",
            {{".pzlstage.TIRZO.DAT.a1b2c3", "TIRZO.DAT", contentSum("OLD\r\nNEW\r\n")}},
            {"TIRZOQUE.OLD"},
            std::nullopt};
}

// Each case starts from the two old game files, leaves its leftovers, runs recovery and compares
// the whole directory. An empty `expected` means the old files must stay as they were.
TEST(Recovery, FinishesACompleteJournalAndDiscardsEverythingElse) {
    const Files old{{"TIRZO.DAT", "OLD\r\n"}, {"TIRZOQUE.OLD", "NEW\r\n"}};
    const Files merged{{"TIRZO.DAT", "OLD\r\nNEW\r\n"}};
    struct Case {
        const char* name;
        std::function<void(const test::TempGameDir&)> leave;
        Files expected;
        const char* said;
    };
    const Case cases[] = {
        {"complete journal, staged file whole",
         [](const test::TempGameDir& g) {
             Journal j = stagedMerge(g, "OLD\r\nNEW\r\n");
             g.write(".pzljournal.x1y2z3", encodeJournal(j));
         },
         merged, "An interrupted merge TIRZOQUE.OLD was completed from its journal."},
        {"complete journal, staged file already in place",
         [](const test::TempGameDir& g) {
             // This models a crash after the rename: no staged file remains and TIRZO.DAT already
             // holds the merged text. Finishing the journal then still deletes TIRZOQUE.OLD.
             Journal j = stagedMerge(g, "");
             std::filesystem::remove(g.path() / ".pzlstage.TIRZO.DAT.a1b2c3");
             g.write("TIRZO.DAT", "OLD\r\nNEW\r\n");
             g.write(".pzljournal.x1y2z3", encodeJournal(j));
         },
         merged, "An interrupted merge TIRZOQUE.OLD was completed from its journal."},
        {"complete journal, staged file torn",
         [](const test::TempGameDir& g) {
             // The torn staged file does not match the journal's sum, so the merge cannot be
             // finished. The old files stay and the staged file is removed.
             Journal j = stagedMerge(g, "OLD\r\nNE");
             g.write(".pzljournal.x1y2z3", encodeJournal(j));
         },
         old, "An interrupted merge TIRZOQUE.OLD had not been committed and was discarded"},
        {"torn journal",
         [](const test::TempGameDir& g) {
             Journal j = stagedMerge(g, "OLD\r\nNEW\r\n");
             const std::string text = encodeJournal(j);
             // Dropping five bytes breaks the journal's seal. Recovery then cannot read which
             // change it was, so its message is the generic one.
             g.write(".pzljournal.x1y2z3", text.substr(0, text.size() - 5));
         },
         old, "An interrupted change had not been committed and was discarded"},
        {"orphan staged file and an older version's temporary file",
         [](const test::TempGameDir& g) {
             // With no journal, both the stray staged file and this temporary name are removed.
             g.write(".pzlstage.TIRZO.DAT.q8w7e6", "HALF");
             g.write(".tirzo.usr.Zx81Ab", "NONE");
         },
         old, "An interrupted change had not been committed and was discarded"},
        {"nothing left behind; files of the operator's that only look alike",
         [](const test::TempGameDir& g) {
             // These names only resemble the suite's files, so they are kept. Recovery then has
             // nothing to report.
             g.write(".TIRZO.USR.txt", "mine");
             g.write(".profile", "mine");
         },
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        test::TempGameDir game;
        for (const auto& [name, bytes] : old) game.write(name, bytes);
        c.leave(game);
        // Collects the files the case left that are not .pzl leftovers, the named temporary or an
        // old game file; rfind(prefix, 0) == 0 is a starts-with test. These files must survive
        // recovery, so they are added to the expected set.
        const Files unrelated = [&] {
            Files files = test::dirSnapshot(game.path());
            for (auto it = files.begin(); it != files.end();)
                it = it->first.rfind(".pzl", 0) == 0 || it->first == ".tirzo.usr.Zx81Ab" || old.count(it->first)
                         ? files.erase(it)
                         : std::next(it);
            return files;
        }();
        auto said = recoverInterruptedChanges(game.dir());
        Files expected = c.expected.empty() ? old : c.expected;
        expected.insert(unrelated.begin(), unrelated.end());
        EXPECT_EQ(test::dirSnapshot(game.path()), expected) << c.name;
        if (c.said == nullptr) {
            EXPECT_FALSE(said) << c.name;
        } else {
            ASSERT_TRUE(said) << c.name;
            // Only the start of the message is compared, so it may carry more text after it.
            EXPECT_EQ(said->rfind(c.said, 0), 0u) << c.name << ": " << *said;
        }
    }
}

// The journal has a space in its names, a restore-point record and full 64-bit sums. Encoding and
// decoding must give back an equal journal.
TEST(Recovery, AJournalReadsBackAsWrittenAndAnyChangeBreaksItsSeal) {
    const Journal journal{"merge TIRZOQUE.OLD",
                          {{".pzlstage.T D.a1b2c3", "T D", {12345, 0xfedcba9876543210ull}}},
                          {"tirzoque.OLD"},
                          PointRecord{7, {{"T D", {3, 0x0123456789abcdefull}}}, {40, 0x1111111111111111ull}}};
    const std::string text = encodeJournal(journal);
    const DecodedJournal decoded = decodeJournal(text);
    ASSERT_EQ(decoded.state, DecodedJournal::State::Whole) << decoded.problem;
    EXPECT_EQ(decoded.journal, journal);
    // A space is written as %20. The sum's first value is written in decimal and its second in
    // lower-case hex.
    EXPECT_NE(text.find("put .pzlstage.T%20D.a1b2c3 T%20D 12345 fedcba9876543210\n"), std::string::npos) << text;
    // Flipping the lowest bit of one byte, at the start, the middle or near the end, makes the
    // journal Torn. So does dropping its last byte.
    for (std::size_t at : {std::size_t{0}, text.size() / 2, text.size() - 3}) {
        std::string damaged = text;
        damaged[at] = static_cast<char>(damaged[at] ^ 1);
        EXPECT_EQ(decodeJournal(damaged).state, DecodedJournal::State::Torn) << at;
    }
    EXPECT_EQ(decodeJournal(text.substr(0, text.size() - 1)).state, DecodedJournal::State::Torn);
}

// Journals sealed as the suite seals them but naming what it never writes: each is
// refused whole, with nothing done inside the directory or outside it, and the message
// names the journal.
TEST(Recovery, AJournalNamingWhatTheSuiteNeverWritesIsRefusedAndNothingIsDone) {
    const ContentSum whole = contentSum("PLANTED\r\n");
    struct Case {
        const char* what;
        Journal journal;
        const char* named;  // what the message says it names
    };
    const Case cases[] = {
        {"an absolute target",
         {"import", {{".pzlstage.x.a1b2c3", "/OUTSIDE/victim", whole}}, {}, {}},
         "/OUTSIDE/victim"},
        {"a target up the tree", {"import", {{".pzlstage.x.a1b2c3", "../victim", whole}}, {}, {}}, "../victim"},
        {"a nested target", {"import", {{".pzlstage.x.a1b2c3", "sub/TIRZO.DAT", whole}}, {}, {}}, "sub/TIRZO.DAT"},
        {"a deletion outside", {"merge", {}, {"../victim"}, {}}, "../victim"},
        {"a staged name not of the suite's pattern",
         {"import", {{"TIRZO.SCO", "TIRZO.DAT", whole}}, {}, {}},
         "TIRZO.SCO"},
        {"a staged path", {"import", {{"../.pzlstage.x.a1b2c3", "TIRZO.DAT", whole}}, {}, {}}, "../.pzlstage"},
        {"a kept file outside", {"import", {}, {}, PointRecord{1, {{"../victim", whole}}, whole}}, "../victim"},
    };
    // The planted staged file matches the sum, so each journal is refused only for the names it
    // holds. The outside directory stands for everything beyond the game directory.
    for (const Case& c : cases) {
        test::TempGameDir game, outside;
        game.write("TIRZO.DAT", "OLD\r\n");
        game.write(".pzlstage.x.a1b2c3", "PLANTED\r\n");
        outside.write("victim", "MINE\r\n");
        Journal journal = c.journal;
        for (StagedPut& put : journal.puts)
            if (put.target.starts_with("/OUTSIDE")) put.target.replace(0, 8, outside.path().string());
        game.write(".pzljournal.x1y2z3", encodeJournal(journal));
        const auto before = test::dirSnapshot(game.path());
        try {
            recoverInterruptedChanges(game.dir());
            ADD_FAILURE() << c.what << ": carried out";
        } catch (const OperatorError& e) {
            const std::string said = e.what();
            EXPECT_EQ(said.rfind("The journal .pzljournal.x1y2z3 in " + game.path().string() +
                                     " was not written by the suite (it names \"",
                                 0),
                      0u)
                << c.what << ": " << said;
            // For the absolute case, the message names the substituted real path rather than the
            // placeholder.
            EXPECT_NE(said.find(c.named == std::string("/OUTSIDE/victim") ? outside.path().string() : c.named),
                      std::string::npos)
                << said;
        }
        // Both directories are compared whole, so the refusal must not have deleted or renamed
        // anything in either one.
        EXPECT_EQ(test::dirSnapshot(game.path()), before) << c.what;
        EXPECT_EQ(test::dirSnapshot(outside.path()), (Files{{"victim", "MINE\r\n"}})) << c.what;
    }
}

// A game file that is a link into another folder is written there, beside the file it
// leads to; recovery finds that folder again through the link, for a journal it finishes
// and for staged files a crash left without one.
TEST(Recovery, StagedFilesBesideALinkedFileAreFoundThroughTheGameDirectorysOwnName) {
    // TIRZO.SCO is a symlink into another directory, and the staged file sits beside the link's
    // target. With a journal, scores.txt gets the new text. Without one, the staged file is
    // removed and scores.txt keeps the old text.
    for (bool journalled : {true, false}) {
        test::TempGameDir game, scores;
        scores.write("scores.txt", "OLD\r\n");
        std::filesystem::create_symlink(scores.path() / "scores.txt", game.path() / "TIRZO.SCO");
        scores.write(".pzlstage.scores.txt.q8w7e6", "NEW\r\n");
        if (journalled) {
            const Journal journal{
                "set rotation", {{".pzlstage.scores.txt.q8w7e6", "TIRZO.SCO", contentSum("NEW\r\n")}}, {}, {}};
            game.write(".pzljournal.x1y2z3", encodeJournal(journal));
        }
        const auto said = recoverInterruptedChanges(game.dir());
        ASSERT_TRUE(said);
        EXPECT_EQ(test::dirSnapshot(scores.path()), (Files{{"scores.txt", journalled ? "NEW\r\n" : "OLD\r\n"}}))
            << *said;
        // The game directory still holds only the link, with no staged file or journal left there.
        EXPECT_EQ(game.listing(), "TIRZO.SCO\n");
    }
}

// While the transaction is open, reads see its own appends, replaces and removals, but the disk
// still holds only the original file. A name is matched whatever its case.
TEST(Transaction, ReadsSeeWhatItStagedAndNothingReachesTheDiskBeforeTheCommit) {
    test::TempGameDir game;
    game.write("tirzoque.OLD", "A\r\n");
    {
        Transaction transaction(game.dir(), "set rotation");
        game.dir().append("TIRZOQUE.OLD", "B\r\n");
        game.dir().replace("TIRZO.USR", "NEW\r\n");
        EXPECT_EQ(game.dir().read("TIRZOQUE.OLD"), "A\r\nB\r\n");
        EXPECT_EQ(game.dir().read("tirzo.usr"), "NEW\r\n");  // a new file, found by another spelling
        game.dir().remove("TIRZO.USR");
        EXPECT_FALSE(game.dir().exists("TIRZO.USR"));
        EXPECT_EQ(game.listing(), "tirzoque.OLD\n");
    }  // dropped without a commit
    // Destroying the transaction without a commit leaves the file as it was.
    EXPECT_EQ(game.read("tirzoque.OLD"), "A\r\n");

    commitAs(game.dir(), "set rotation", [&] { game.dir().append("TIRZOQUE.OLD", "B\r\n"); });
    EXPECT_EQ(test::dirSnapshot(game.path()), (Files{{"tirzoque.OLD", "A\r\nB\r\n"}}));  // kept its spelling
}

// A content equal to the file's is not written: the file stays the same file, nothing
// is flushed for it, and the restore point keeps only what changed.
TEST(Transaction, AContentEqualToTheFilesIsNotWritten) {
    // Comparing inodes before and after shows TIRZO.DAT was never replaced. The first two commits
    // change nothing, so they create no restore-point directory.
    test::TempGameDir game;
    game.write("TIRZO.DAT", "SAME\r\n");
    game.write("TIRZO.QUE", "OLD\r\n");
    struct stat before {};
    ::stat((game.path() / "TIRZO.DAT").c_str(), &before);
    commitAs(game.dir(), "import", [&] { game.dir().replace("TIRZO.DAT", "SAME\r\n"); });
    commitAs(game.dir(), "merge", [&] { game.dir().remove("TIRZO.USR"); });
    EXPECT_FALSE(std::filesystem::exists(game.path() / ".pzlrestore")) << "a point for a change of nothing";
    commitAs(game.dir(), "set rotation", [&] {
        game.dir().replace("TIRZO.DAT", game.dir().read("TIRZO.DAT"));
        game.dir().replace("TIRZO.QUE", "NEW\r\n");
        game.dir().remove("TIRZO.USR");  // not there: nothing to delete
    });
    struct stat after {};
    ::stat((game.path() / "TIRZO.DAT").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // The only restore point is the one from the third commit, and it keeps just the file whose
    // content changed.
    EXPECT_EQ(listRestorePoints(game.dir()).front().kept, (std::vector<std::string>{"TIRZO.QUE"}));
    EXPECT_EQ(game.read("TIRZO.QUE"), "NEW\r\n");
}

}  // namespace
}  // namespace pzl
