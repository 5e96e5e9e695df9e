// The options of the programs an operator starts from a shell. A command line that
// begins with "--" is an option, never the name of a game configuration file; it is
// answered before anything else happens, so that no file is read or written.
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
    std::string_view text;     // the whole text, each line ended by a line end
};

struct OptionCall {
    std::string option;    // the first word, such as "--help"
    std::string argument;  // the words after it; empty when there are none
};

// The option the command-line text begins with; nothing when it does not begin with "--".
std::optional<OptionCall> optionCall(std::string_view commandLine);

// "PZLMAINT (pzlsuite) 1.0.0" and a line end: the version of the whole suite.
std::string versionText(std::string_view program);

// Answers --help and --version on `out` with status 0; any other option, or one of
// these with words after it, is a usage error.
int answerOption(const OptionCall& call, const ProgramUsage& usage, std::ostream& out, std::ostream& err);

// The problem and a pointer to --help on `err`; returns kUsageErrorStatus.
int usageError(const ProgramUsage& usage, std::string_view problem, std::ostream& err);

}  // namespace pzl
