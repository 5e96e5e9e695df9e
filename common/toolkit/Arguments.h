// The command-line convention of all eight programs: -h/--help and -V/--version answer
// and end, touching no file and needing no terminal; a program's own options are named
// in a table; any other word that begins with '-' is a usage error (status 2), never
// a file name; the remaining words are the program's operands.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ProgramOptions.h"

namespace pzl {

// One option of a program's own, declared once: the parser and the help both read it.
struct KnownOption {
    std::string_view longName;   // "--status"
    char shortName = 0;          // 'C' for -C; 0 for none
    bool takesValue = false;     // its value follows: the next word, "=value" or, short, "-CDIR"
    std::string_view valueName;  // "DIR", as the help shows the value
    std::string_view help;       // what it does, one sentence the help wraps
};

// -C DIR / --directory DIR: the game directory, for the programs run from scripts.
inline constexpr KnownOption kDirectoryOption{"--directory", 'C', true, "DIR",
                                              "work in the game directory DIR, not the current one"};

// The help's lines for the options and the suite's own -h and -V, each name with its
// value and its text wrapped beside it within 79 columns.
std::string optionsHelp(std::span<const KnownOption> options);

struct Arguments {
    bool help = false;
    bool version = false;
    std::map<std::string, std::string, std::less<>> options;  // by long name; a flag's value is empty
    std::vector<std::string> operands;

    bool has(std::string_view option) const { return options.find(option) != options.end(); }
    std::string value(std::string_view option) const;
    // The operands joined by blanks, as the programs take a configuration file's name.
    std::string operandText() const;
};

// The arguments after the program name, or the problem with them.
std::variant<Arguments, std::string> parseArguments(std::span<const std::string> words,
                                                    std::span<const KnownOption> options);
std::vector<std::string> argumentWords(int argc, char** argv);

// The exit statuses, the same for every program of the suite.
inline constexpr int kDoneStatus = 0;
inline constexpr int kRefusedStatus = 1;
// kUsageErrorStatus (2): a usage error, or a fault that kept the program from its work.

// Parses, and answers --help, --version and a usage error on `out`/`err`: the status
// to end with, or nothing when the program goes on with `arguments`.
std::optional<int> takeArguments(std::span<const std::string> words, std::span<const KnownOption> options,
                                 const ProgramUsage& usage, Arguments& arguments, std::ostream& out, std::ostream& err);

// With -C DIR, makes DIR the working directory, as if the program had been started
// there (a tool it hands over to starts there too). The problem, as a usage error's
// message, when DIR is no folder that can be entered.
std::optional<std::string> enterGameDirectory(const Arguments& arguments);

}  // namespace pzl
