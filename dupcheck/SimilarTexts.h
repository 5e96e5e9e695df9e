// Texts that are alike once case, blanks and punctuation are set aside: what PZLDUPCK
// --list --similar shows the operator, who alone can tell whether they are one puzzle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PuzzleDatabase.h"

namespace pzl {

// What two alike texts share: their letters and digits alone, letters a to z in
// capitals. Code page 437's letters beyond ASCII (the accented and the Greek ones) stay
// as they are; every other character (blanks, punctuation, signs, lines) is left out.
std::string likenessKey(std::string_view text);

// The records of one key, by their places in the file (from 0), in file order.
struct SimilarGroup {
    std::string key;
    std::vector<std::size_t> positions;
};
// Every key that two records or more share, in the order of each group's first record.
// A text with an empty key (punctuation alone) is alike to none.
std::vector<SimilarGroup> similarGroups(const std::vector<PuzzleRecord>& records);

}  // namespace pzl
