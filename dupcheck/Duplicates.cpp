/*
 * Holds the duplicate rules as plain functions over records and texts. The dialogue uses
 * sortedTexts, then scanSorted over that order, then withoutDuplicates on a fresh copy of the
 * file's records. The script's deletion uses firstCopiesOnly alone.
 */
#include "Duplicates.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace pzl {

std::vector<std::string> sortedTexts(const std::vector<PuzzleRecord>& records) {
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (const PuzzleRecord& record : records) texts.push_back(record.text);
    // Equal texts are alike, so any sort gives the order the dialogue's exchange sort gives.
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<ScanStep> scanSorted(const std::vector<std::string>& sorted) {
    std::vector<ScanStep> steps;
    const std::size_t n = sorted.size();
    for (std::size_t p = 0; p < n;) {
        // A step is a duplicate if it equals either neighbour, and a duplicate step skips the next
        // place. For [A,A,A,B]: p=0 matches its right neighbour and goes to 2; p=2 matches its
        // left neighbour and goes to 4. So A is listed twice. For [A,A,B], p=2 (B) is not a
        // duplicate.
        const bool duplicate = (p > 0 && sorted[p] == sorted[p - 1]) || (p + 1 < n && sorted[p] == sorted[p + 1]);
        steps.push_back({p, duplicate});
        p += duplicate ? 2 : 1;
    }
    return steps;
}

std::vector<PuzzleRecord> withoutDuplicates(std::vector<PuzzleRecord> records,
                                            const std::vector<std::string>& duplicates) {
    for (const std::string& duplicate : duplicates) {
        // The first copy in file order goes; an emptied record no longer matches.
        auto copy = std::find_if(records.begin(), records.end(),
                                 [&](const PuzzleRecord& record) { return record.text == duplicate; });
        // Every record with an empty text is erased below, including any that came in empty.
        if (copy != records.end()) *copy = PuzzleRecord{};
    }
    std::erase_if(records, [](const PuzzleRecord& record) { return record.text.empty(); });
    return records;
}

FirstCopies firstCopiesOnly(const std::vector<PuzzleRecord>& records) {
    FirstCopies result;
    // The views point into the caller's records, which outlive the loop; the copies pushed into
    // result do not affect them.
    std::unordered_set<std::string_view> seen;
    seen.reserve(records.size());
    for (const PuzzleRecord& record : records)
        (seen.insert(record.text).second ? result.kept : result.removed).push_back(record);
    return result;
}

}  // namespace pzl
