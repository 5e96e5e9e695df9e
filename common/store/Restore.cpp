// Putting the game directory back as it was before a restore point.
#include <map>

#include "RestorePointFolder.h"
#include "Transaction.h"

namespace pzl {
namespace {

OperatorError damagedPoint(const GameDir& dir, std::uint64_t point, std::uint64_t target, const std::string& why) {
    return OperatorError("Restore point " + std::to_string(point) + " in " + dir.path().string() +
                         " is damaged or incomplete (" + why + "), so the state before point " +
                         std::to_string(target) + " cannot be put back. Nothing was changed.");
}

// What each file touched from point `id` on goes back to: its content before the first
// operation that touched it (the oldest such point keeps it), or nothing when that
// operation made it. Every point it needs must be there, whole, with no gap.
std::map<std::string, std::optional<std::string>> contentsBefore(const GameDir& dir, std::uint64_t id) {
    const std::vector<RestorePoint> points = listRestorePoints(dir);
    std::size_t needed = 0;
    while (needed < points.size() && points[needed].id >= id) ++needed;
    if (needed == 0 || points[needed - 1].id != id)
        throw OperatorError("There is no restore point " + std::to_string(id) + " in " + dir.path().string() +
                            "; PZLMAINT --restore-points lists them. Nothing was changed.");
    std::map<std::string, std::optional<std::string>> before;
    for (std::size_t i = 0; i < needed; ++i) {  // newest first: the oldest ends up in the map
        const RestorePoint& point = points[i];
        const std::uint64_t expected = points.front().id - i;
        if (point.id != expected) throw damagedPoint(dir, expected, id, "it is missing");
        if (!point.damage.empty()) throw damagedPoint(dir, point.id, id, point.damage);
        const auto folder = restorePointFolder(dir, point.id);
        for (const std::string& name : point.kept) {
            std::string problem;
            auto content = keptContent(folder, point, name, problem);
            if (!content) throw damagedPoint(dir, point.id, id, problem);
            before[name] = std::move(content);
        }
        for (const std::string& name : point.created) before[name] = std::nullopt;
    }
    return before;
}

}  // namespace

std::optional<std::uint64_t> restoreTo(const GameDir& dir, std::uint64_t id) {
    const auto before = contentsBefore(dir, id);
    const auto newestBefore = scanRestorePoints(dir).ids;
    commitAs(dir, "restore of point " + std::to_string(id), [&] {
        for (const auto& [name, content] : before) {
            if (content)
                dir.replace(name, *content);
            else
                dir.remove(name);
        }
    });
    const auto newest = scanRestorePoints(dir).ids;
    if (newest.empty() || (!newestBefore.empty() && newest.front() == newestBefore.front())) return std::nullopt;
    return newest.front();
}

}  // namespace pzl
