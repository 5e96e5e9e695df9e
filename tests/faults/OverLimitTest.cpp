// A database over its limit is read only in part, so no tool may write a database, a
// queue or an archive from it: across every tool and every choice that writes, the game
// directory stays as it was, byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "DirSnapshot.h"
#include "DuplicateCheckTool.h"
#include "ImportTool.h"
#include "InitTool.h"
#include "PuzzleEntryTool.h"
#include "RecycleTool.h"
#include "RotationTool.h"
#include "ScriptedTool.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;

// Which database a choice writes.
enum class Writes { Regular, Bonus, Both };

struct Attempt {
    const char* what;
    Writes writes;
    std::function<Outcome(Console&, const GameDir&)> tool;
    const char* keys;  // after the capacity message at start-up ('~' Enter, '|' the line)
    std::string_view lines = {};
};

template <typename Tool>
Outcome runIt(Console& console, const GameDir& dir) {
    return Tool(console, dir).run();
}

TEST(OverLimit, ADatabaseOverItsLimitIsNeverWritten) {
    const Attempt attempts[] = {
        {"rotation", Writes::Both, runIt<RotationTool>, "1~1~X"},
        {"initialisation", Writes::Both, runIt<InitTool>, "1y~X"},
        {"regular import", Writes::Regular, runIt<ImportTool>, "1R|~~X", "IMPORT.TXT"},
        {"bonus import", Writes::Bonus, runIt<ImportTool>, "1B|~~X", "IMPORT.TXT"},
        {"regular duplicate deletion", Writes::Regular, runIt<DuplicateCheckTool>, "1~~~X"},
        {"bonus duplicate deletion", Writes::Bonus, runIt<DuplicateCheckTool>, "2~~~X"},
        {"regular merge", Writes::Regular, runIt<RecycleTool>, "1~X"},
        {"bonus merge", Writes::Bonus, runIt<RecycleTool>, "2~X"},
        {"regular entry", Writes::Regular, runIt<PuzzleEntryTool>, "1||~|X~X", "A NEW PUZZLE\n1\n"},
        {"bonus entry", Writes::Bonus, runIt<PuzzleEntryTool>, "2||~|X~X", "A NEW PUZZLE\n1\n"},
    };
    // With TIRZO.DAT over its limit, BONUS.DAT is not read at all: no choice may write.
    // With both within their limits every choice writes, which shows that the keys reach
    // the writing.
    enum class Over { None, Regular, Bonus };
    for (const Over over : {Over::None, Over::Regular, Over::Bonus}) {
        for (const Attempt& attempt : attempts) {
            if (over == Over::Bonus && attempt.writes == Writes::Regular) continue;
            const std::string where = std::string(attempt.what) + (over == Over::None    ? ", within the limits"
                                                                   : over == Over::Bonus ? ", BONUS.DAT over"
                                                                                         : ", TIRZO.DAT over");
            test::TempGameDir game;
            test::writeToolGame(game, test::puzzles("R", over == Over::Regular ? 601 : 3) + test::puzzles("R", 1, 2),
                                test::puzzles("B", over == Over::Bonus ? 101 : 2) + test::puzzles("B", 1, 1));
            game.write("GAME.CFG", test::gameConfig("2", "1", "0"));
            game.write("TIRZO.QUE", test::puzzles("Q", 1));
            game.write("BONUS.QUE", test::puzzles("BQ", 1));
            game.write("TIRZOQUE.OLD", test::puzzles("PLAYED", 2));
            game.write("BONUSQUE.OLD", test::puzzles("BPLAYED", 1));
            game.write("IMPORT.TXT", test::puzzles("IMPORTED PUZZLE ", 2));
            const auto before = test::dirSnapshot(game.path());
            // The capacity message at start-up takes one Enter.
            test::runScripted((over == Over::None ? "" : "~") + std::string(attempt.keys),
                              [&](Console& console) { return attempt.tool(console, game.dir()); }, attempt.lines);
            if (over == Over::None) {
                EXPECT_NE(test::dirSnapshot(game.path()), before) << where;
            } else {
                EXPECT_EQ(test::dirSnapshot(game.path()), before) << where;
            }
        }
    }
}

}  // namespace
}  // namespace pzl
