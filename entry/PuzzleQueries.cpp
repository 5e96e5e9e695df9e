/*
 * Runs PZLPUZZL's read-only script queries: listing a database, finding the puzzles that hold
 * every given word, and listing the category slots. Each query runs inside runScriptOption with
 * read access. Output is built into one string in the terminal's character set, then written and
 * flushed together. findPuzzles returns the refused status, after saying so on err, when nothing
 * matched.
 */
#include "PuzzleQueries.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "ArgumentText.h"
#include "Arguments.h"
#include "CategoryTable.h"
#include "Cp437.h"
#include "ScriptDatabase.h"
#include "Session.h"
#include "Settings.h"
#include "TerminalCharset.h"

namespace pzl {
namespace {

constexpr char kProgram[] = "PZLPUZZL";

// The puzzles `wanted` takes, one line each for the terminal, written at once; how many.
int writePuzzles(const PuzzleDatabase& db, const std::function<bool(const PuzzleRecord&)>& wanted, std::ostream& out) {
    // The terminal's character set is checked once per call, not once per record.
    const bool utf8 = terminalIsUtf8();
    std::string lines;
    int written = 0;
    for (const PuzzleRecord& record : db.records()) {
        if (!wanted(record)) continue;
        lines += cp437::terminalBytes(puzzleItems(record), utf8);
        lines += '\n';
        ++written;
    }
    out << lines;
    out.flush();
    return written;
}

// The words as the texts are compared with them: in code page 437, letters a to z in
// capitals. Nothing when a word has no form in code page 437, so that no text holds it.
std::optional<std::vector<std::string>> searchedWords(const std::vector<std::string>& words) {
    std::vector<std::string> searched;
    for (const std::string& word : words) {
        const auto text = argumentText(word);
        // One word with no code page 437 form makes the whole search find nothing, since no text
        // can hold it.
        if (!text) return std::nullopt;
        // Upper-casing matches the upper-cased texts in holdsEvery: "sun" becomes "SUN".
        searched.push_back(upperAscii(*text));
    }
    return searched;
}

bool holdsEvery(std::string_view text, const std::vector<std::string>& words) {
    const std::string upper = upperAscii(text);
    // Each word is a substring searched on its own, so "AT" is found in "CAT", order does not
    // matter, and an empty word is found in every text.
    return std::ranges::all_of(words, [&upper](const std::string& word) { return upper.find(word) != upper.npos; });
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    // Words are joined with single blanks: {"A", "B"} gives "A B".
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

int listPuzzles(const GameDir& dir, PuzzleKind kind, std::ostream& out, std::ostream& err) {
    return runScriptOption(dir, kProgram, ScriptAccess::Reads, err, [&] {
        const auto db = scriptDatabase(dir, kind, kProgram, "It cannot be listed.", err);
        if (!db) return kRefusedStatus;
        writePuzzles(
            *db, [](const PuzzleRecord&) { return true; }, out);
        return kDoneStatus;
    });
}

int findPuzzles(const GameDir& dir, PuzzleKind kind, const std::vector<std::string>& words, std::ostream& out,
                std::ostream& err) {
    return runScriptOption(dir, kProgram, ScriptAccess::Reads, err, [&] {
        const auto db = scriptDatabase(dir, kind, kProgram, "It cannot be searched.", err);
        if (!db) return kRefusedStatus;
        const auto searched = searchedWords(words);
        // With no searched words at all, all_of holds for every record, so the whole database is
        // listed. A failed conversion makes every record fail.
        auto holdsThem = [&searched](const PuzzleRecord& r) { return searched && holdsEvery(r.text, *searched); };
        if (writePuzzles(*db, holdsThem, out) > 0) return kDoneStatus;
        // The words are quoted as they were typed, not as they were converted.
        scriptMessage(err, kProgram, "no puzzle of " + std::string(db->fileName()) + " holds all of: " + joined(words));
        return kRefusedStatus;
    });
}

int listCategories(const GameDir& dir, std::ostream& out, std::ostream& err) {
    return runScriptOption(dir, kProgram, ScriptAccess::Reads, err, [&] {
        const CategoryTable table = loadCategoryTable(dir);
        const bool utf8 = terminalIsUtf8();
        std::string lines;
        for (int n = 1; n <= kCategorySlots; ++n) {
            std::string slot = table.slot(n);
            // On an all-blank slot find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // everything is erased.
            slot.erase(slot.find_last_not_of(' ') + 1);  // an all-blank slot leaves nothing
            char number[8];
            // %2d right-aligns the number: slot 5 gives " 5  " and slot 12 gives "12  ".
            std::snprintf(number, sizeof number, "%2d  ", n);
            lines += number + cp437::terminalBytes(slot, utf8) + '\n';
        }
        out << lines;
        out.flush();
        return kDoneStatus;
    });
}

}  // namespace pzl
