/*
 * Times PZLDUPCK's duplicate check on a full game in which 24 regular texts are repeated. The
 * program runs on a pseudo-terminal, and each screen it stops at gets Enter until the menu
 * returns. The results are the median time, the largest peak memory over all runs, and a check
 * that the database lost exactly one puzzle per duplicate.
 */
#include "DuplicateCheck.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "Median.h"
#include "PtyProcess.h"
#include "PuzzleDatabase.h"

namespace pzl::bench {
namespace {

using Clock = std::chrono::steady_clock;

// 24 is the most writeFullGame allows: 600 / 25.
constexpr int kDuplicatedTexts = 24;

// Counts CRLF pairs; a final line without CRLF is not counted. The search resumes two bytes past
// each match, so "\r\n\r\n" counts 2.
long linesIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long count = 0;
    for (std::size_t at = content.find("\r\n"); at != std::string::npos; at = content.find("\r\n", at + 2)) ++count;
    return count;
}

}  // namespace

DuplicateCheckFigures measureDuplicateCheck(const std::filesystem::path& programs, int runs) {
    // The screens the check stops at: a full page of duplicates or the end of the scan,
    // the question whether to delete (Enter is yes), and the menu once it is all done.
    const std::vector<std::string> stops{"Press [ENTER] to Continue", "<Y/n>: ", "Enter Your Choice"};
    std::vector<std::chrono::nanoseconds> times;
    long peak = 0;
    // Each run uses a fresh directory, because the check deletes puzzles from the database.
    for (int run = 0; run < runs; ++run) {
        WorkDir dir;
        writeFullGame(dir.path(), kDuplicatedTexts);
        PtyProcess tool(programs / "PZLDUPCK", {}, dir.path());
        if (!tool.waitFor(stops.back(), std::chrono::seconds(10))) throw std::runtime_error("PZLDUPCK shows no menu");
        ::sync();

        const auto start = Clock::now();
        tool.send("1");
        for (;;) {
            const auto stop = tool.waitForAny(stops, std::chrono::seconds(30));
            if (!stop) throw std::runtime_error("PZLDUPCK stopped answering during the check");
            // The menu text is the last stop and ends the loop; any other stop gets Enter (\r),
            // which goes on from a page or accepts the default yes.
            if (*stop == stops.size() - 1) break;
            tool.send("\r");
        }
        times.push_back(Clock::now() - start);
        // The peak is read from /proc while PZLDUPCK still runs; `tool` kills it only at the end
        // of the iteration.
        peak = std::max(peak, tool.peakMemoryKiB());

        const long left = linesIn(dir.path() / kRegularDatabase);
        // With 600 puzzles and 24 duplicates, 576 must remain.
        if (left != kRegularPuzzles - kDuplicatedTexts)
            throw std::runtime_error("after the duplicate check TIRZO.DAT holds " + std::to_string(left) +
                                     " puzzles, not " + std::to_string(kRegularPuzzles - kDuplicatedTexts));
    }
    return {runs, kRegularPuzzles, kDuplicatedTexts, median(times), peak};
}

}  // namespace pzl::bench
