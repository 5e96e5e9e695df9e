// The rules of the duplicate check without its screen, shared by the dialogue and by
// PZLDUPCK --list/--delete: which texts are duplicates, and which copies a deletion
// removes.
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
// The duplicates the scan lists, in its order.
std::vector<std::string> duplicatesOf(const std::vector<std::string>& sorted);
// The records without one copy per listed duplicate: the first in file order each time.
std::vector<PuzzleRecord> withoutDuplicates(std::vector<PuzzleRecord> records,
                                            const std::vector<std::string>& duplicates);

}  // namespace pzl
