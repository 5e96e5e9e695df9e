/*
 * Turns a program's command-line words into Arguments and answers the suite's own requests.
 * parseArguments walks the words once, sorting each into an operand, the help or version flag, or
 * an option matched against the KnownOption table and stored under its long name. takeArguments
 * runs it and prints the help, the version or a usage error, so a program goes on only when it
 * returns nothing. optionsHelp formats the same table for the help text, and enterGameDirectory
 * acts on -C once parsing is done.
 */
#include "Arguments.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace pzl {

// An option not given yields an empty string, as does a flag that was given, so has() is what
// tells them apart.
std::string Arguments::value(std::string_view option) const {
    auto found = options.find(option);
    return found == options.end() ? std::string() : found->second;
}

std::string Arguments::operandText() const {
    std::string text;
    // A single blank goes between operands and none before the first: ["a", "b c"] gives "a b c",
    // and no operands give an empty string.
    for (const std::string& word : operands) text += (text.empty() ? "" : " ") + word;
    return text;
}

// argv[0], the program name, is skipped; std::min keeps the range empty rather than reversed when
// argc is 0.
std::vector<std::string> argumentWords(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

std::variant<Arguments, std::string> parseArguments(std::span<const std::string> words,
                                                    std::span<const KnownOption> options) {
    Arguments arguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // After "--", an empty word, a word not starting with '-', and the lone "-" are all
        // operands.
        if (optionsEnded || word.empty() || word.front() != '-' || word == "-") {
            arguments.operands.push_back(word);
            continue;
        }
        // "--" itself is dropped, and every word after it, "-x" included, is kept as an operand.
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Help and version are matched as whole words before the table, so no program lists them;
        // "--help=x" misses here and, unless the table has it, ends as "unknown option --help=x".
        if (word == "-h" || word == "--help") {
            arguments.help = true;
            continue;
        }
        if (word == "-V" || word == "--version") {
            arguments.version = true;
            continue;
        }
        // --name=value is taken as --name value.
        std::string name = word, value;
        bool valueGiven = false;
        // Only a long word is split, at its first '=': "--directory=a=b" gives the name
        // "--directory" and the value "a=b".
        if (auto equals = word.find('='); word.starts_with("--") && equals != std::string::npos) {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
            valueGiven = true;
        }
        // -CDIR is taken as -C DIR.
        if (!word.starts_with("--") && word.size() > 2) {
            name = word.substr(0, 2);
            value = word.substr(2);
            valueGiven = true;
        }
        const auto known = std::find_if(options.begin(), options.end(), [&](const KnownOption& o) {
            // A long name must match exactly; a short letter matches only a two-character name
            // such as "-C".
            return o.longName == name || (o.shortName != 0 && name.size() == 2 && name[1] == o.shortName);
        });
        if (known == options.end()) return "unknown option " + word;
        // A value taken from the next word is taken whatever it looks like: "-C --help" sets the
        // directory to "--help".
        if (known->takesValue && !valueGiven) {
            if (i + 1 >= words.size()) return std::string(known->longName) + " needs a value";
            value = words[++i];
        } else if (!known->takesValue && valueGiven) {
            return std::string(known->longName) + " takes no value";
        }
        // A repeated option keeps its last value.
        arguments.options[std::string(known->longName)] = value;
    }
    return arguments;
}

std::optional<int> takeArguments(std::span<const std::string> words, std::span<const KnownOption> options,
                                 const ProgramUsage& usage, Arguments& arguments, std::ostream& out,
                                 std::ostream& err) {
    auto parsed = parseArguments(words, options);
    // A parse problem becomes the usage error message, and its status is returned.
    if (auto* problem = std::get_if<std::string>(&parsed)) return usageError(usage, *problem, err);
    arguments = std::get<Arguments>(std::move(parsed));
    // When both are given, the help is shown rather than the version; either ends the program with
    // kDoneStatus.
    if (arguments.help || arguments.version) {
        out << (arguments.help ? std::string(usage.text) : versionText(usage.program));
        out.flush();
        return kDoneStatus;
    }
    return std::nullopt;
}

namespace {

// The words of the text in lines of at most `width` characters, each begun by `indent`
// blanks after the first.
std::string wrapped(std::string_view text, std::size_t first, std::size_t indent, std::size_t width) {
    std::string out;
    std::size_t column = first;
    // `first` is the column where the text begins on the first line. Words are never broken, so a
    // word longer than the room left overruns `width` on a line of its own.
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // The word and the blank after it are consumed; at the last word, std::min keeps the
        // removal within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // A word after the first on a line moves to a new line when it and its blank would pass
        // `width`: at column 75, a five-letter word needs 81 > 79 and wraps.
        if (column > first && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out + "\n";
}

}  // namespace

std::string optionsHelp(std::span<const KnownOption> options) {
    constexpr KnownOption kSuiteOptions[] = {{"--help", 'h', false, {}, "show this text and end"},
                                             {"--version", 'V', false, {}, "show the version of the suite and end"}};
    std::vector<std::pair<std::string, std::string_view>> lines;
    auto add = [&lines](const KnownOption& option) {
        // Gives labels such as "-C, --directory DIR", or "--status" for an option with no short
        // letter.
        std::string label = option.shortName != 0 ? std::string{'-', option.shortName} + ", " : std::string();
        label += option.longName;
        if (option.takesValue) label += " " + std::string(option.valueName);
        lines.emplace_back(std::move(label), option.help);
    };
    for (const KnownOption& option : options) add(option);
    for (const KnownOption& option : kSuiteOptions) add(option);
    std::size_t labelWidth = 0;
    for (const auto& line : lines) labelWidth = std::max(labelWidth, line.first.size());
    // Help texts start two blanks past the widest label, after its two leading blanks: a widest
    // label of 20 puts every text at column 24.
    const std::size_t textColumn = 2 + labelWidth + 2;
    std::string out;
    for (const auto& [label, help] : lines)
        out +=
            "  " + label + std::string(textColumn - 2 - label.size(), ' ') + wrapped(help, textColumn, textColumn, 79);
    return out;
}

std::optional<std::string> enterGameDirectory(const Arguments& arguments) {
    // Without -C, the working directory stays as the process was started.
    if (!arguments.has(kDirectoryOption.longName)) return std::nullopt;
    const std::string folder = arguments.value(kDirectoryOption.longName);
    if (::chdir(folder.c_str()) != 0) {
        // errno is saved before the message is built, since building the strings may change it.
        const int err = errno;
        return "cannot enter the game directory " + folder + ": " + std::strerror(err);
    }
    return std::nullopt;
}

}  // namespace pzl
