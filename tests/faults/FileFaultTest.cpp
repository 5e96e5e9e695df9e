// A write, flush, rename or deletion that fails at every point of each operation that
// rewrites the game's files: afterwards every file is whole, either its old or its new
// content, no temporary file is left, and no puzzle is lost (one may be doubled where a
// queue or an archive already holds it, never dropped).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "DirSnapshot.h"
#include "DuplicateCheckTool.h"
#include "FakeConsole.h"
#include "ImportTool.h"
#include "InitTool.h"
#include "ItemReader.h"
#include "RecycleTool.h"
#include "Screen.h"
#include "SetRotation.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;
using Files = std::map<std::string, std::string>;

std::string puzzles(std::string_view prefix, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += std::string(prefix) + std::to_string(i) + ",Thing               \r\n";
    return out;
}

// A game in its second period: settings, both databases, the queues and the archives.
void writeGame(const test::TempGameDir& game) {
    test::writeToolGame(game, puzzles("REGULAR ", 1, 5) + puzzles("REGULAR ", 1, 2),  // two duplicates
                        puzzles("BONUS ", 1, 3));
    game.write("GAME.CFG", crlf({"a", "b", "c", "d", "e", "2", "3", "h", "0", "j", "k", "l"}));
    game.write("TIRZO.QUE", puzzles("QUEUED ", 1, 3));
    game.write("BONUS.QUE", puzzles("BONUS QUEUED ", 1, 1));
    game.write("TIRZOQUE.OLD", puzzles("PLAYED ", 1, 2));
    game.write("BONUSQUE.OLD", puzzles("BONUS PLAYED ", 1, 1));
    game.write("TIRZO.SCO", crlf({"ANN, 10 ,YYY,N", "BOB, 5 ,YNY,N"}));
    game.write("TIRZO.HOF", crlf({"ANN                           ,1,0,0,0,0,10"}));
    game.write("IMPORT.TXT", puzzles("IMPORTED ", 1, 4));
}

// The texts of every puzzle the files of a kind hold, counted.
std::map<std::string, int> puzzleTexts(const Files& files, std::initializer_list<const char*> names) {
    std::map<std::string, int> texts;
    for (const char* name : names) {
        auto file = files.find(name);
        if (file == files.end()) continue;
        ItemReader reader(file->second, BlankLines::AreSkipped);
        while (auto pair = readPair(reader)) ++texts[pair->first];
    }
    return texts;
}

struct Operation {
    const char* name;
    std::function<void(const test::TempGameDir&)> run;
    // Whether a text may be missing afterwards with fewer copies than before: a
    // duplicate deletion removes copies on purpose, keeping one.
    bool removesCopies = false;
    // The queue an initialisation replaces is not archived: its puzzles are not counted.
    bool dropsOldQueues = false;
};

void runTool(std::string_view keys, std::function<Outcome(Console&)> tool,
             const char* line = nullptr) {
    FakeConsole console;
    for (char key : keys) {
        if (key == '|' && line != nullptr) {
            console.line(line);
        } else {
            console.key(key == '~' ? Key::kEnter : static_cast<unsigned char>(key));
        }
    }
    drawFrame(console);
    try {
        tool(console);
    } catch (const FakeConsole::ScriptExhausted&) {
        // A fault shows its message and the tool waits for more keys than the script holds.
    } catch (const std::logic_error&) {
        // Likewise, when a key arrives where the tool now asks for a line.
    }
}

const Operation kOperations[] = {
    {"rotation",
     [](const test::TempGameDir& game) {
         PuzzleDatabase regular(PuzzleKind::Regular, 600), bonus(PuzzleKind::Bonus, 100);
         readDatabase(game.dir(), regular);
         readDatabase(game.dir(), bonus);
         try {
             rotateSet(game.dir(), regular, bonus, GameConfig{"2", "3", "0"}, [](std::string_view) {});
         } catch (const OperatorError&) {
         }
     }},
    {"initialisation",
     [](const test::TempGameDir& game) {
         runTool("1y", [&](Console& c) { return InitTool(c, game.dir()).run(); });
     },
     false, true},
    {"import",
     [](const test::TempGameDir& game) {
         runTool("1R|~X", [&](Console& c) { return ImportTool(c, game.dir()).run(); }, "IMPORT.TXT");
     }},
    {"duplicate deletion",
     [](const test::TempGameDir& game) {
         runTool("1~~X", [&](Console& c) { return DuplicateCheckTool(c, game.dir()).run(); });
     },
     true},
    {"merge",
     [](const test::TempGameDir& game) {
         runTool("1~X", [&](Console& c) { return RecycleTool(c, game.dir()).run(); });
     }},
};

TEST(FileFaults, EveryFileWholeAndNoPuzzleLostWhereverAWriteFails) {
    for (const Operation& op : kOperations) {
        test::TempGameDir clean;
        writeGame(clean);
        const Files before = test::dirSnapshot(clean.path());
        FileFaults::clear();
        op.run(clean);
        const int steps = FileFaults::stepsSoFar();
        const Files after = test::dirSnapshot(clean.path());
        ASSERT_NE(before, after) << op.name << " changed nothing: the fixture does not exercise it";

        const auto regularNames = {"TIRZO.DAT", "TIRZO.QUE", "TIRZOQUE.OLD", "IMPORT.TXT"};
        const auto bonusNames = {"BONUS.DAT", "BONUS.QUE", "BONUSQUE.OLD"};
        const auto kept = op.dropsOldQueues ? std::initializer_list<const char*>{"TIRZO.DAT", "IMPORT.TXT"}
                                            : regularNames;
        const auto keptBonus = op.dropsOldQueues ? std::initializer_list<const char*>{"BONUS.DAT"} : bonusNames;

        for (int n = 1; n <= steps; ++n) {
            test::TempGameDir game;
            writeGame(game);
            FileFaults::failAt(n);
            op.run(game);
            FileFaults::clear();
            const Files faulted = test::dirSnapshot(game.path());
            const std::string where = std::string(op.name) + ", failing step " + std::to_string(n);

            for (const auto& [name, bytes] : faulted) {
                EXPECT_NE(name.front(), '.') << where << ": temporary file " << name << " left behind";
                bool old = before.count(name) && before.at(name) == bytes;
                bool fresh = after.count(name) && after.at(name) == bytes;
                EXPECT_TRUE(old || fresh) << where << ": " << name << " is neither its old nor its new content";
            }
            for (const auto& [names, whole] : {std::pair{kept, regularNames}, std::pair{keptBonus, bonusNames}}) {
                auto had = puzzleTexts(before, names);
                auto has = puzzleTexts(faulted, whole);
                for (const auto& [text, count] : had) {
                    int left = has.count(text) ? has.at(text) : 0;
                    EXPECT_GE(left, op.removesCopies ? 1 : count) << where << ": lost " << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pzl
