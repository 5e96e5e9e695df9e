#include "HallOfFame.h"

#include <algorithm>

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
            entry->places[place].assign(1, '1');  // not = "1": GCC 12 warns wrongly about that copy
        }
        entry->points = pointsOf(*entry);
    }
}

void sortByPoints(std::vector<HallOfFameEntry>& table) {
    const std::size_t n = table.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = n - 1; j > i; --j)
            if (readNumber(table[j].points) >= readNumber(table[j - 1].points)) std::swap(table[j], table[j - 1]);
}

void updateHallOfFame(const GameDir& dir) {
    auto table = readHallOfFame(dir.readIfExists(kHallOfFameFile).value_or(std::string()));
    creditPlaces(table, readScoreLines(dir.readIfExists(kScoreFile).value_or(std::string()), kPlaces));
    sortByPoints(table);
    std::string content;
    for (const auto& entry : table) content += hallOfFameLine(entry);
    dir.replace(kHallOfFameFile, content);
}

}  // namespace pzl
