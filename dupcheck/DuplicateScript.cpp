#include "DuplicateScript.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Duplicates.h"
#include "Printable.h"
#include "PuzzleDatabase.h"
#include "Session.h"
#include "Settings.h"
#include "Transaction.h"

namespace pzl {
namespace {

constexpr int kRefused = 1;

struct Checked {
    PuzzleDatabase db;
    std::vector<PuzzleRecord> records;
    std::vector<std::string> duplicates;
};

// Both databases read whole, with what the scan lists; nothing (the reason said) when
// one cannot be read or is over its limit.
std::optional<std::vector<Checked>> checkBoth(const GameDir& dir, std::ostream& err) {
    const ControlSettings settings = dir.exists(kControlFile) ? readControlFile(dir) : ControlSettings{};
    std::vector<Checked> checked;
    for (auto [kind, limit] :
         {std::pair{PuzzleKind::Regular, settings.regularLimit}, std::pair{PuzzleKind::Bonus, settings.bonusLimit}}) {
        PuzzleDatabase db(kind, limit);
        if (!readDatabase(dir, db)) {
            err << "PZLDUPCK: " << controlsEscaped(*notReadWholeMessage(db, db, "It cannot be checked.")) << '\n';
            return std::nullopt;
        }
        std::vector<PuzzleRecord> records = db.records();
        std::vector<std::string> duplicates = duplicatesOf(sortedTexts(records));
        checked.push_back({std::move(db), std::move(records), std::move(duplicates)});
    }
    return checked;
}

int refused(std::ostream& err, std::string_view message) {
    err << "PZLDUPCK: " << controlsEscaped(message) << '\n';
    return kRefused;
}

}  // namespace

int listDuplicates(const GameDir& dir, std::ostream& out, std::ostream& err) {
    try {
        // Never from a state a committed change has left behind.
        const Session session = openSession(dir, "PZLDUPCK");
        if (session.changePending) return refused(err, changePendingMessage(dir));
        if (session.recovered) err << "PZLDUPCK: " << controlsEscaped(*session.recovered) << '\n';
        const auto checked = checkBoth(dir, err);
        if (!checked) return kRefused;
        bool any = false;
        for (const Checked& each : *checked) {
            std::map<std::string, int> copies;
            for (const PuzzleRecord& record : each.records) ++copies[record.text];
            for (const auto& [text, count] : copies)
                if (count > 1) {
                    out << each.db.fileName() << ": " << controlsEscaped(text) << " (" << count << " copies)\n";
                    any = true;
                }
        }
        out.flush();
        return any ? 1 : 0;
    } catch (const OperatorError& e) {
        return refused(err, e.what());
    }
}

int deleteDuplicates(const GameDir& dir, std::ostream& out, std::ostream& err) {
    try {
        const Session session = openSession(dir, "PZLDUPCK");
        if (!session.lock) return refused(err, inUseMessage(dir));
        if (session.recovered) err << "PZLDUPCK: " << controlsEscaped(*session.recovered) << '\n';
        const auto checked = checkBoth(dir, err);
        if (!checked) return kRefused;
        commitAs(dir, "duplicate deletion", [&] {
            for (const Checked& each : *checked)
                if (!each.duplicates.empty())
                    rewriteDatabase(dir, each.db.fileName(),
                                    databaseContent(withoutDuplicates(each.records, each.duplicates)));
        });
        for (const Checked& each : *checked)
            for (const std::string& text : each.duplicates)
                out << each.db.fileName() << ": removed a copy of " << controlsEscaped(text) << '\n';
        out.flush();
        return 0;
    } catch (const OperatorError& e) {
        return refused(err, e.what());
    }
}

}  // namespace pzl
