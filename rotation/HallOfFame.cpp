#include "HallOfFame.h"

#include <algorithm>
#include <cstdint>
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

namespace {

// Counts the entries placed so far below a position, in log n steps (a Fenwick tree).
class PlacedCount {
public:
    explicit PlacedCount(std::size_t n) : tree_(n + 1, 0) {}
    int below(std::size_t position) const {
        int sum = 0;
        for (std::size_t k = position; k > 0; k -= k & (~k + 1)) sum += tree_[k];
        return sum;
    }
    int total() const { return below(tree_.size() - 1); }
    void add(std::size_t position) {
        for (std::size_t k = position + 1; k < tree_.size(); k += k & (~k + 1)) ++tree_[k];
    }

private:
    std::vector<int> tree_;
};

// The order among the entries of one value (their positions in table order), from the
// entries of higher value placed so far: see orderByPoints.
void orderOneValue(const std::vector<std::uint32_t>& equal, const PlacedCount& higher,
                   std::vector<std::uint32_t>& order) {
    std::deque<std::uint32_t> placed, collected;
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
    const int total = higher.total();
    for (std::size_t k = equal.size(); k-- > 0;) {
        const int after = k + 1 < equal.size() ? higher.below(equal[k + 1]) : total;
        gap(static_cast<std::size_t>(after - higher.below(equal[k] + 1)));
        collected.push_front(equal[k]);
    }
    gap(static_cast<std::size_t>(higher.below(equal.front())));
    placed.insert(placed.begin(), collected.begin(), collected.end());
    order.insert(order.end(), placed.rbegin(), placed.rend());
}

}  // namespace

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
std::vector<std::uint32_t> orderByPoints(const std::vector<int>& points) {
    const std::size_t n = points.size();
    std::vector<std::uint32_t> byPoints(n);
    std::iota(byPoints.begin(), byPoints.end(), std::uint32_t{0});
    std::stable_sort(byPoints.begin(), byPoints.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return points[a] > points[b]; });
    PlacedCount higher(n);
    std::vector<std::uint32_t> order;
    order.reserve(n);
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first;
        while (last < n && points[byPoints[last]] == points[byPoints[first]]) ++last;
        const std::vector<std::uint32_t> equal(byPoints.begin() + static_cast<std::ptrdiff_t>(first),
                                               byPoints.begin() + static_cast<std::ptrdiff_t>(last));
        orderOneValue(equal, higher, order);
        for (std::uint32_t position : equal) higher.add(position);
        first = last;
    }
    return order;
}

void sortByPoints(std::vector<HallOfFameEntry>& table) {
    std::vector<int> points(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) points[i] = readNumber(table[i].points);
    std::vector<HallOfFameEntry> sorted;
    sorted.reserve(table.size());
    for (std::uint32_t position : orderByPoints(points)) sorted.push_back(std::move(table[position]));
    table = std::move(sorted);
}

namespace {

// The hall of fame as read for an update: where each entry starts in the file and its
// points, and in full only the entries of the players credited (the first of each name).
// A million players then cost a few bytes each beside the file, not a string a field.
struct IndexedTable {
    std::vector<ItemReader::Place> starts;
    std::vector<int> points;
    std::vector<HallOfFameEntry> credited;  // held entries first, then newcomers
    std::vector<std::size_t> creditedAt;    // the position of each held one
};

IndexedTable indexTable(ItemReader& reader, const std::vector<ScoreLine>& scoreLines) {
    std::vector<std::string> names;
    names.reserve(scoreLines.size());
    for (const ScoreLine& line : scoreLines) names.push_back(padName(line.name));
    IndexedTable table;
    while (!reader.atEnd()) {
        table.starts.push_back(reader.place());
        HallOfFameEntry entry = nextHallOfFameEntry(reader);
        table.points.push_back(readNumber(entry.points));
        const auto isEntry = [&entry](const HallOfFameEntry& held) { return held.name == entry.name; };
        if (std::find(names.begin(), names.end(), entry.name) != names.end() &&
            std::none_of(table.credited.begin(), table.credited.end(), isEntry)) {
            table.creditedAt.push_back(table.starts.size() - 1);
            table.credited.push_back(std::move(entry));
        }
    }
    return table;
}

}  // namespace

void updateHallOfFame(const GameDir& dir) {
    // Five lines of the score file are all it needs, however long the file.
    const auto scores = dir.readStart(kScoreFile, [](std::string_view soFar) {
        return static_cast<int>(readScoreLines(soFar, kPlaces + 1).size()) <= kPlaces;
    });
    const auto scoreLines = readScoreLines(scores.value_or(std::string()), kPlaces);
    std::string written;
    {
        const std::string content = dir.readIfExists(kHallOfFameFile).value_or(std::string());
        ItemReader reader(content, BlankLines::AreSkipped);
        IndexedTable table = indexTable(reader, scoreLines);
        const std::size_t held = table.credited.size(), read = table.starts.size();
        creditPlaces(table.credited, scoreLines);
        for (std::size_t k = 0; k < table.credited.size(); ++k) {
            const int points = readNumber(table.credited[k].points);
            if (k < held)
                table.points[table.creditedAt[k]] = points;
            else
                table.points.push_back(points);
        }
        // Room for the file and the lines of a few newcomers.
        written.reserve(content.size() + std::size_t{kPlaces} * 64);
        for (std::uint32_t position : orderByPoints(table.points)) {
            const auto at = std::find(table.creditedAt.begin(), table.creditedAt.end(), position);
            if (position >= read) {
                written += hallOfFameLine(table.credited[held + position - read]);
            } else if (at != table.creditedAt.end()) {
                written += hallOfFameLine(table.credited[static_cast<std::size_t>(at - table.creditedAt.begin())]);
            } else {
                reader.resume(table.starts[position]);
                written += hallOfFameLine(nextHallOfFameEntry(reader));
            }
        }
    }
    dir.replace(kHallOfFameFile, written);
}

}  // namespace pzl
