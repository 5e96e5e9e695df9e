#include "HallOfFame.h"

#include <algorithm>
#include <deque>
#include <numeric>

#include "Numbers.h"

namespace pzl {
namespace {

constexpr int kPlaces = 5;

std::string raisedCounter(const std::string& counter) { return numberText(toInt16(readNumber(counter) + 1.0)); }

// 10 x first + 4 x second + 3 x third + 2 x fourth + fifth, held to the 16-bit range.
std::string pointsOf(const HallOfFameEntry& entry) {
    double points = 0;
    for (int place = 0; place < kPlaces; ++place) points += kPlacePoints[place] * readNumber(entry.places[place]);
    return numberText(toInt16(points));
}

}  // namespace

void creditPlaces(std::vector<HallOfFameEntry>& table, const std::vector<ScoreLine>& scoreLines) {
    const std::size_t credited = std::min<std::size_t>(scoreLines.size(), kPlaces);
    for (std::size_t place = 0; place < credited; ++place) {
        const std::string name = padName(scoreLines[place].name);
        auto found = std::find_if(table.begin(), table.end(),
                                  [&name](const HallOfFameEntry& entry) { return entry.name == name; });
        HallOfFameEntry* entry;
        if (found != table.end()) {
            entry = &*found;
            entry->places[place] = raisedCounter(entry->places[place]);
        } else {
            // A newcomer's fields are plain digits; only what this update computes gets the blank.
            table.push_back({name, {"0", "0", "0", "0", "0"}, "0"});
            entry = &table.back();
            entry->places[place] = "1";
        }
        entry->points = pointsOf(*entry);
    }
}

// The order the exchange procedure gives, found without its n x n exchanges.
//
// The procedure (for i from the first entry, for j from the last down to i + 1: exchange
// j and j - 1 when the points at j are at least those at j - 1) sorts by points, highest
// first; what it does with equal points is the hard part. Two facts, checked against the
// procedure itself on random tables by the tests:
// 1. The order of the entries of one value v depends only on where they stand among the
//    entries of higher value; entries of lower value play no part, and the higher ones
//    act all alike.
// 2. With the higher entries as G and those of value v as z, the procedure works from the
//    end of the table: a z at the end takes the place of the nearest G before it, a G at
//    the end leaves, and the z's left when no G remains come out last first. Read from
//    the end, that is: collect the z's; at each G, put those collected in front of the
//    z's already placed, then move the last placed z to the front; at the start, put the
//    collected ones in front; the value's order is the placed z's, last first.
// The G's between two z's are counted with a Fenwick tree, and k G's in a row move k
// places at once, so the whole sort costs about n log n.
void sortByPoints(std::vector<HallOfFameEntry>& table) {
    const std::size_t n = table.size();
    std::vector<int> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = readNumber(table[i].points);
    std::vector<std::size_t> byPoints(n);
    std::iota(byPoints.begin(), byPoints.end(), std::size_t{0});
    std::stable_sort(byPoints.begin(), byPoints.end(),
                     [&](std::size_t a, std::size_t b) { return points[a] > points[b]; });

    std::vector<int> higher(n + 1, 0);            // Fenwick tree over positions 1 to n: entries placed so far
    auto countUpTo = [&](std::size_t position) {  // placed entries at positions below `position`
        int sum = 0;
        for (std::size_t k = position; k > 0; k -= k & (~k + 1)) sum += higher[k];
        return sum;
    };
    auto place = [&](std::size_t position) {
        for (std::size_t k = position + 1; k <= n; k += k & (~k + 1)) ++higher[k];
    };

    std::vector<std::size_t> order;
    order.reserve(n);
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first;
        while (last < n && points[byPoints[last]] == points[byPoints[first]]) ++last;
        // The entries of this value, in table order, and the G's in each gap around them.
        const std::vector<std::size_t> equal(byPoints.begin() + static_cast<std::ptrdiff_t>(first),
                                             byPoints.begin() + static_cast<std::ptrdiff_t>(last));
        std::deque<std::size_t> placed, collected;
        auto gap = [&](std::size_t gs) {
            if (gs == 0) return;
            placed.insert(placed.begin(), collected.begin(), collected.end());
            collected.clear();
            if (placed.empty()) return;
            std::size_t right = gs % placed.size();
            if (right <= placed.size() / 2) {
                for (; right > 0; --right) placed.push_front(placed.back()), placed.pop_back();
            } else {
                for (std::size_t left = placed.size() - right; left > 0; --left)
                    placed.push_back(placed.front()), placed.pop_front();
            }
        };
        const int total = countUpTo(n);
        for (std::size_t k = equal.size(); k-- > 0;) {
            const int after = k + 1 < equal.size() ? countUpTo(equal[k + 1]) : total;
            gap(static_cast<std::size_t>(after - countUpTo(equal[k] + 1)));
            collected.push_front(equal[k]);
        }
        gap(static_cast<std::size_t>(countUpTo(equal.front())));
        placed.insert(placed.begin(), collected.begin(), collected.end());
        order.insert(order.end(), placed.rbegin(), placed.rend());
        for (std::size_t position : equal) place(position);
        first = last;
    }

    std::vector<HallOfFameEntry> sorted;
    sorted.reserve(n);
    for (std::size_t position : order) sorted.push_back(std::move(table[position]));
    table = std::move(sorted);
}

void updateHallOfFame(const GameDir& dir) {
    auto table = readHallOfFame(dir.readIfExists(kHallOfFameFile).value_or(std::string()));
    // Five lines of the score file are all it needs, however long the file.
    const auto scores = dir.readStart(kScoreFile, [](std::string_view soFar) {
        return static_cast<int>(readScoreLines(soFar, kPlaces + 1).size()) <= kPlaces;
    });
    creditPlaces(table, readScoreLines(scores.value_or(std::string()), kPlaces));
    sortByPoints(table);
    std::string content;
    for (const auto& entry : table) content += hallOfFameLine(entry);
    dir.replace(kHallOfFameFile, content);
}

}  // namespace pzl
