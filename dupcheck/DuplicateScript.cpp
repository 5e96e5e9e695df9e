/*
 * The script forms of PZLDUPCK, each run through runScriptOption. Both listings use Reads and
 * deletion uses Changes. bothDatabases reads the regular database and then the bonus database,
 * stopping at the first refusal. listDuplicates counts exact texts, listSimilar groups texts by
 * their likeness key, and deleteDuplicates keeps the first copy of each text, rewriting only the
 * changed databases inside one commit before it reports what went.
 */
#include "DuplicateScript.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Cp437.h"
#include "Duplicates.h"
#include "Printable.h"
#include "ScriptDatabase.h"
#include "Session.h"
#include "SimilarTexts.h"
#include "TerminalCharset.h"
#include "Transaction.h"

namespace pzl {
namespace {

constexpr char kProgram[] = "PZLDUPCK";
constexpr char kCannotBeChecked[] = "It cannot be checked.";

// Both databases read whole; nothing (the reason said) when one is over its limit.
std::optional<std::vector<PuzzleDatabase>> bothDatabases(const GameDir& dir, std::ostream& err) {
    std::vector<PuzzleDatabase> both;
    for (PuzzleKind kind : {PuzzleKind::Regular, PuzzleKind::Bonus}) {
        auto db = scriptDatabase(dir, kind, kProgram, kCannotBeChecked, err);
        // A refused regular database stops the read here, so the bonus database is never read.
        if (!db) return std::nullopt;
        both.push_back(std::move(*db));
    }
    return both;
}

// The groups of the database's alike texts as listSimilar shows them.
std::string similarListing(const PuzzleDatabase& db, const std::vector<SimilarGroup>& groups) {
    const bool utf8 = terminalIsUtf8();
    std::string listing;
    for (const SimilarGroup& group : groups) {
        listing += std::string(db.fileName()) + ": " + cp437::terminalBytes(group.key, utf8) + " (" +
                   std::to_string(group.positions.size()) + " puzzles)\n";
        for (std::size_t position : group.positions)
            listing += "  line " + std::to_string(position + 1) + ": " +
                       cp437::terminalBytes(puzzleItems(db.records()[position]), utf8) + '\n';
    }
    return listing;
}

}  // namespace

int listDuplicates(const GameDir& dir, std::ostream& out, std::ostream& err) {
    // Never from a state a committed change has left behind.
    return runScriptOption(dir, kProgram, ScriptAccess::Reads, err, [&] {
        const auto both = bothDatabases(dir, err);
        if (!both) return kRefusedStatus;
        const bool utf8 = terminalIsUtf8();
        bool any = false;
        for (const PuzzleDatabase& db : *both) {
            std::map<std::string, int> copies;
            // The map is ordered by text, so each database's lines come in character-code order; a
            // text stored three times gives "(3 copies)".
            for (const PuzzleRecord& record : db.records()) ++copies[record.text];
            for (const auto& [text, count] : copies)
                if (count > 1) {
                    out << db.fileName() << ": " << cp437::terminalBytes(text, utf8) << " (" << count << " copies)\n";
                    any = true;
                }
        }
        out.flush();
        // A status of 1 when duplicates exist lets a script test the result without reading the
        // output.
        return any ? 1 : 0;
    });
}

int listSimilar(const GameDir& dir, PuzzleKind kind, std::ostream& out, std::ostream& err) {
    return runScriptOption(dir, kProgram, ScriptAccess::Reads, err, [&] {
        const auto db = scriptDatabase(dir, kind, kProgram, kCannotBeChecked, err);
        if (!db) return kRefusedStatus;
        const std::vector<SimilarGroup> groups = similarGroups(db->records());
        out << similarListing(*db, groups);
        out.flush();
        // A status of 1 means at least one group of two or more alike texts was found.
        return groups.empty() ? 0 : 1;
    });
}

int deleteDuplicates(const GameDir& dir, std::ostream& out, std::ostream& err) {
    return runScriptOption(dir, kProgram, ScriptAccess::Changes, err, [&] {
        const auto both = bothDatabases(dir, err);
        if (!both) return kRefusedStatus;
        std::vector<FirstCopies> results;
        for (const PuzzleDatabase& db : *both) results.push_back(firstCopiesOnly(db.records()));
        // Both rewrites go inside one commit. A database with nothing removed is not rewritten,
        // and when neither has duplicates the commit runs with no rewrite.
        commitAs(dir, "duplicate deletion", [&] {
            for (std::size_t i = 0; i < both->size(); ++i)
                if (!results[i].removed.empty())
                    rewriteDatabase(dir, (*both)[i].fileName(), databaseContent(results[i].kept));
        });
        // The report comes only after the commit returns. An OperatorError from the commit ends
        // the work before any line says a copy was removed.
        const bool utf8 = terminalIsUtf8();
        for (std::size_t i = 0; i < both->size(); ++i)
            for (const PuzzleRecord& copy : results[i].removed)
                out << (*both)[i].fileName() << ": removed a copy of " << cp437::terminalBytes(copy.text, utf8) << '\n';
        out.flush();
        // Done even when nothing was removed; a script tells the two apart by the output.
        return kDoneStatus;
    });
}

}  // namespace pzl
