// What a program says about itself: its usage text and version, and how a usage error
// is reported (the convention itself is in Arguments.h).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace pzl {

// The exit status of a command line the program cannot make sense of.
inline constexpr int kUsageErrorStatus = 2;

// What a program shows for --help.
struct ProgramUsage {
    std::string_view program;  // "PZLMAINT"
    std::string text;          // the whole text, each line ended by a line end
};

// "PZLMAINT (pzlsuite) 1.0.0", the copyright and the licence: the version of the whole
// suite, a line each.
std::string versionText(std::string_view program);

// The problem and a pointer to --help on `err`; returns kUsageErrorStatus.
int usageError(const ProgramUsage& usage, std::string_view problem, std::ostream& err);

}  // namespace pzl
