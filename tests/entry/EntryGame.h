// A game directory for PZLPUZZL on a console that also keeps the screen at every pause,
// where the entry's passing messages (duplicate, cap, saving) stand.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "BoxText.h"
#include "CategoryTable.h"
#include "FakeConsole.h"
#include "ProgramMain.h"
#include "TempGameDir.h"

namespace pzl::test {

class EntryConsole : public FakeConsole {
public:
    std::vector<std::string> pauseScreens;  // the screen as each pause began
    bool interruptAtEnd = false;            // the end of the script acts as Ctrl-C

    void pause(int seconds) override;
    std::optional<Key> waitKeyOrNextSecond() override;
    Key readKey() override;
    using FakeConsole::readLine;
    std::string readLine(std::string_view prompt, int lastColumn) override;

    // The script, as FakeConsole takes it, chaining on to puzzle().
    EntryConsole& key(int code);
    EntryConsole& specialKey();
    EntryConsole& line(std::string text);
    // One puzzle typed in: its text, the category answer, the confirmation key.
    EntryConsole& puzzle(std::string text, std::string category, int confirm = Key::kEnter);

private:
    void interruptWhenDone();
};

struct Limits {
    int regular = 600;
    int bonus = 100;
};

// The default category table with slot 12 "Month" and slot 30 "Last", so that
// answers naming those slots can be told from one another and from the empty marker.
CategoryTable fixtureCategories();

class EntryGame {
public:
    explicit EntryGame(Limits limits = {}, std::string regular = "", std::string bonus = "");

    TempGameDir files;
    EntryConsole console;

    // Runs PZLPUZZL to its end; checks that the screen never scrolled.
    Outcome run();
    // Runs until the script is used up (FakeConsole::ScriptExhausted).
    void runUntilScriptEnds();
};

// Rows 6 to 25 of a screen, and the same rows expected: the given rows, blanks elsewhere.
std::vector<std::string> lowerRows(const std::string& screen);
std::vector<std::string> expectedLowerRows(const std::map<int, std::string>& rows);
// Every screen (snapshot or pause) that holds the text.
int screensHolding(const std::vector<std::string>& screens, std::string_view text);
// The first screen that holds the text, or an empty string.
std::string firstHolding(const std::vector<std::string>& screens, std::string_view text);

std::string padded(std::string_view text);  // to 20 characters, as a category slot

}  // namespace pzl::test
