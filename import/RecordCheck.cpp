/*
 * Tests a record's puzzle text and category for length and storability, and returns at most one
 * fault.
 */
#include "RecordCheck.h"

#include "ItemReader.h"
#include "PuzzleDatabase.h"

namespace pzl {
namespace {

// Both bounds are inclusive.
bool lengthWithin(std::string_view item, int least, int most) {
    return static_cast<int>(item.size()) >= least && static_cast<int>(item.size()) <= most;
}

}  // namespace

std::optional<RecordFault> checkRecord(std::string_view text, std::string_view category) {
    std::optional<RecordFault> fault;
    // One message serves for too short and too long alike: it names the upper bound.
    if (!lengthWithin(text, kImportTextMin, kImportTextMax))
        fault = RecordFault{RecordFault::Item::Puzzle, ">>ERROR<< Puzzle Too Long(Max=35)"};
    else if (!isStorable(text))
        fault = RecordFault{RecordFault::Item::Puzzle, ">>ERROR<< Puzzle Cannot Be Stored"};

    // The category is tested after the puzzle, so when both fail, the category's fault replaces
    // the puzzle's.
    if (!lengthWithin(category, kShortestCategory, kLongestCategory))
        fault = RecordFault{RecordFault::Item::Category, ">>ERROR<< Category Too Long(Max=20)"};
    else if (!isStorable(category))
        fault = RecordFault{RecordFault::Item::Category, ">>ERROR<< Category Cannot Be Stored"};
    return fault;
}

}  // namespace pzl
