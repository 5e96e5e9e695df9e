// Recovery at start-up on leftovers made by hand: a complete journal is finished, a torn
// or unverifiable one is discarded with its staged files, and orphan temporaries go.
#include <gtest/gtest.h>

#include "DirSnapshot.h"
#include "Journal.h"
#include "Recovery.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

using Files = std::map<std::string, std::string>;

// The journal of a merge that puts TIRZO.DAT with the archive added and deletes the
// archive, with the staged file holding `staged` (whole, or torn).
Journal stagedMerge(const test::TempGameDir& game, std::string_view staged) {
    game.write(".pzlstage.TIRZO.DAT.a1b2c3", staged);
    const std::string_view whole = "OLD\r\nNEW\r\n";
    return {"merge TIRZOQUE.OLD",
            {{JournalEntry::Kind::Put, game.path() / ".pzlstage.TIRZO.DAT.a1b2c3", game.path() / "TIRZO.DAT",
              whole.size(), contentChecksum(whole)},
             {JournalEntry::Kind::Delete, {}, game.path() / "TIRZOQUE.OLD", 0, 0}}};
}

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
             g.write(".pzljournal.x1y2z3", encodeJournal(j, g.path()));
         },
         merged, "An interrupted merge TIRZOQUE.OLD was completed from its journal."},
        {"complete journal, staged file already in place",
         [](const test::TempGameDir& g) {
             Journal j = stagedMerge(g, "");
             std::filesystem::remove(g.path() / ".pzlstage.TIRZO.DAT.a1b2c3");
             g.write("TIRZO.DAT", "OLD\r\nNEW\r\n");
             g.write(".pzljournal.x1y2z3", encodeJournal(j, g.path()));
         },
         merged, "An interrupted merge TIRZOQUE.OLD was completed from its journal."},
        {"complete journal, staged file torn",
         [](const test::TempGameDir& g) {
             Journal j = stagedMerge(g, "OLD\r\nNE");
             g.write(".pzljournal.x1y2z3", encodeJournal(j, g.path()));
         },
         old, "An interrupted merge TIRZOQUE.OLD had not been committed and was discarded"},
        {"torn journal",
         [](const test::TempGameDir& g) {
             Journal j = stagedMerge(g, "OLD\r\nNEW\r\n");
             const std::string text = encodeJournal(j, g.path());
             g.write(".pzljournal.x1y2z3", text.substr(0, text.size() - 5));
         },
         old, "An interrupted change had not been committed and was discarded"},
        {"orphan staged file and an older version's temporary file",
         [](const test::TempGameDir& g) {
             g.write(".pzlstage.TIRZO.DAT.q8w7e6", "HALF");
             g.write(".tirzo.usr.Zx81Ab", "NONE");
         },
         old, "An interrupted change had not been committed and was discarded"},
        {"nothing left behind; files of the operator's that only look alike",
         [](const test::TempGameDir& g) {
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
            EXPECT_EQ(said->rfind(c.said, 0), 0u) << c.name << ": " << *said;
        }
    }
}

TEST(Recovery, AJournalReadsBackAsWrittenWhateverItsNamesHold) {
    const std::filesystem::path dir = "/games/tirzo";
    const Journal journal{"merge TIRZOQUE.OLD",
                          {{JournalEntry::Kind::Put, dir / ".pzlstage.TIRZO.DAT.a1b2c3", "/elsewhere/with blank%/T.DAT",
                            12345, 0xfedcba9876543210ull},
                           {JournalEntry::Kind::Delete, {}, dir / "tirzoque.OLD", 0, 0}}};
    const std::string text = encodeJournal(journal, dir);
    EXPECT_EQ(decodeJournal(text, dir), journal);
    EXPECT_NE(text.find("put .pzlstage.TIRZO.DAT.a1b2c3 /elsewhere/with%20blank%25/T.DAT 12345 fedcba9876543210\n"),
              std::string::npos)
        << text;
    // Any change to the record breaks its seal.
    for (std::size_t at : {std::size_t{0}, text.size() / 2, text.size() - 3}) {
        std::string damaged = text;
        damaged[at] = static_cast<char>(damaged[at] ^ 1);
        EXPECT_FALSE(decodeJournal(damaged, dir)) << at;
    }
    EXPECT_FALSE(decodeJournal(text.substr(0, text.size() - 1), dir));
}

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
    EXPECT_EQ(game.read("tirzoque.OLD"), "A\r\n");

    commitAs(game.dir(), "set rotation", [&] { game.dir().append("TIRZOQUE.OLD", "B\r\n"); });
    EXPECT_EQ(test::dirSnapshot(game.path()), (Files{{"tirzoque.OLD", "A\r\nB\r\n"}}));  // kept its spelling
}

}  // namespace
}  // namespace pzl
