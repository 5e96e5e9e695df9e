// A duplicate check of the full regular database by PZLDUPCK, the deletion included,
// driven through its screens as an operator would.
#pragma once

#include <chrono>
#include <filesystem>

namespace pzl::bench {

struct DuplicateCheckFigures {
    int runs;
    int texts;                        // in the database checked
    int duplicates;                   // found and deleted in each run
    std::chrono::nanoseconds median;  // from the key that starts the check until the menu is back
    long peakMemoryKiB;               // of PZLDUPCK, the largest over the runs
};

// Throws when the database afterwards does not hold one puzzle fewer for each duplicate.
DuplicateCheckFigures measureDuplicateCheck(const std::filesystem::path& programs, int runs);

}  // namespace pzl::bench
