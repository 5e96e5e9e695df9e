// The rules of the duplicate check without its screen: which texts the dialogue's scan
// finds and which copies its deletion removes, and the deletion of PZLDUPCK --delete.
#pragma once

#include <string>
#include <vector>

#include "PuzzleDatabase.h"

namespace pzl {

// One place of the sorted texts the scan looks at, and whether it is a duplicate. The
// copy after a duplicate is passed over, so a text found three or four times is listed
// twice.
struct ScanStep {
    std::size_t position;
    bool duplicate;
};

// The texts in order: by character code, a text that begins a longer one first.
std::vector<std::string> sortedTexts(const std::vector<PuzzleRecord>& records);
// The places the scan looks at, in order.
std::vector<ScanStep> scanSorted(const std::vector<std::string>& sorted);
// The records without one copy per listed duplicate: the first in file order each time.
std::vector<PuzzleRecord> withoutDuplicates(std::vector<PuzzleRecord> records,
                                            const std::vector<std::string>& duplicates);

// The records with every text once, at its first place in file order, and the later
// copies left out, in file order. Unlike the dialogue's scan it leaves no second copy
// of a text, however many there were.
struct FirstCopies {
    std::vector<PuzzleRecord> kept;
    std::vector<PuzzleRecord> removed;
};
FirstCopies firstCopiesOnly(const std::vector<PuzzleRecord>& records);

}  // namespace pzl
