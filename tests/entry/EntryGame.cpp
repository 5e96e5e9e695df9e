/*
 * Sets up the fixture the entry tests run PZLPUZZL on, and the console they script it through.
 * EntryConsole extends FakeConsole: it stores the screen at each pause, and when interruptAtEnd is
 * set it throws Interrupted before any read once the script is used up. Its chaining methods
 * return the EntryConsole so puzzle() can follow them. EntryGame writes the control file,
 * GAME.CFG, the category table and both puzzle files into a temporary directory and draws the
 * frame before the tool starts. The remaining helpers compare lower screen rows and search lists
 * of screens.
 */
#include "EntryGame.h"

#include <gtest/gtest.h>

#include "FramedScreen.h"
#include "PuzzleEntryTool.h"
#include "Screen.h"
#include "Terminal.h"

namespace pzl::test {

void EntryConsole::pause(int seconds) {
    // The screen is stored before the base pause runs, so it is the one the pause keeps up.
    pauseScreens.push_back(screen());
    FakeConsole::pause(seconds);
}

void EntryConsole::interruptWhenDone() {
    // Checked before every read, so the tool meets the interrupt where it waits instead of
    // FakeConsole's ScriptExhausted.
    if (interruptAtEnd && scriptDone()) throw Interrupted{2};
}

std::optional<Key> EntryConsole::waitKeyOrNextSecond() {
    interruptWhenDone();
    return FakeConsole::waitKeyOrNextSecond();
}

Key EntryConsole::readKey() {
    interruptWhenDone();
    return FakeConsole::readKey();
}

std::string EntryConsole::readLine(std::string_view prompt, int lastColumn) {
    interruptWhenDone();
    return FakeConsole::readLine(prompt, lastColumn);
}

EntryConsole& EntryConsole::key(int code) {
    FakeConsole::key(code);
    return *this;
}

EntryConsole& EntryConsole::specialKey() {
    FakeConsole::specialKey();
    return *this;
}

EntryConsole& EntryConsole::line(std::string text) {
    FakeConsole::line(std::move(text));
    return *this;
}

EntryConsole& EntryConsole::puzzle(std::string text, std::string category, int confirm) {
    // One puzzle is three script entries: the text line, the category line and the confirmation
    // key.
    line(std::move(text)).line(std::move(category)).key(confirm);
    return *this;
}

CategoryTable fixtureCategories() {
    CategoryTable table = CategoryTable::defaults();
    table.slots[11] = padded("Month");
    table.slots[29] = padded("Last");
    return table;
}

EntryGame::EntryGame(Limits limits, std::string regular, std::string bonus) {
    // Each count line starts with a blank, as in kControlFile. With the default Limits they read "
    // 600" and " 100".
    files.write("PZLCNTL.DAT", crlf({"GAME.CFG", " " + std::to_string(limits.regular),
                                     " " + std::to_string(limits.bonus), " 35", " 100"}));
    files.write("GAME.CFG", crlf({"1", "2", "3", "4", "5", "10", "3", "8", "2", "10", "11", "12"}));
    files.write("TIRZO.CAT", fixtureCategories().bytes());
    files.write("TIRZO.DAT", regular);
    files.write("BONUS.DAT", bonus);
    drawFrame(console);  // as the menu program leaves the screen
}

Outcome EntryGame::run() {
    Outcome outcome = PuzzleEntryTool(console, files.dir()).run();
    // Any scroll would mean the tool wrote past the bottom of the 25-row screen.
    EXPECT_FALSE(console.scrolled());
    return outcome;
}

void EntryGame::runUntilScriptEnds() {
    // Leaves the tool stopped mid-run. The files hold whatever it wrote up to the last scripted
    // input.
    EXPECT_THROW(PuzzleEntryTool(console, files.dir()).run(), FakeConsole::ScriptExhausted);
    EXPECT_FALSE(console.scrolled());
}

std::vector<std::string> lowerRows(const std::string& screen) {
    std::vector<std::string> rows;
    // Returns one entry per row from 6 to kScreenRows.
    for (int r = 6; r <= kScreenRows; ++r) rows.push_back(screenTextRow(screen, r));
    return rows;
}

std::vector<std::string> expectedLowerRows(const std::map<int, std::string>& rows) {
    std::vector<std::string> expected;
    for (int r = 6; r <= kScreenRows; ++r) {
        auto found = rows.find(r);
        expected.push_back(screenRow(found == rows.end() ? "" : found->second));
    }
    return expected;
}

int screensHolding(const std::vector<std::string>& screens, std::string_view text) {
    int count = 0;
    // A message wrapped over several rows counts too.
    for (const auto& screen : screens)
        count += screen.find(text) != std::string::npos || bodyText(screen).find(text) != std::string::npos;
    return count;
}

std::string firstHolding(const std::vector<std::string>& screens, std::string_view text) {
    for (const auto& screen : screens)
        if (screen.find(text) != std::string::npos) return screen;
    // With no match the result is an empty string, which holds no row text.
    return {};
}

// The text must be at most 20 characters. "Month", for example, gets 15 blanks.
std::string padded(std::string_view text) { return std::string(text) + std::string(20 - text.size(), ' '); }

}  // namespace pzl::test
