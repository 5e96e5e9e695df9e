// PZLMAINT.ERR as the unattended rotation writes it: a line per refused run, the date,
// three blanks, the time, three blanks and the message, ended by CR LF.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace pzl::test {

inline void expectLogMessages(const std::string& log, const std::vector<std::string>& messages) {
    static const std::regex stamp(R"(\d\d-\d\d-\d{4}   \d\d:\d\d:\d\d   )");
    std::size_t start = 0;
    for (const std::string& message : messages) {
        const std::size_t end = log.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "the log ends before \"" << message << "\":\n" << log;
        const std::string line = log.substr(start, end - start);
        EXPECT_TRUE(line.size() >= 24 && std::regex_match(line.substr(0, 24), stamp)) << line;
        EXPECT_EQ(line.substr(std::min<std::size_t>(24, line.size())), message);
        start = end + 2;
    }
    EXPECT_EQ(log.substr(start), "") << "more lines than expected";
}

// What a run refused by another session's lock logs and prints, for the game in `folder`.
inline std::string inUseMessage(const std::filesystem::path& folder) {
    return "The game files in " + std::filesystem::canonical(folder).string() +
           " are in use by an operator session or another run of PZLEVENT; the set is due but was not rotated. "
           "The next run tries again.";
}

}  // namespace pzl::test
