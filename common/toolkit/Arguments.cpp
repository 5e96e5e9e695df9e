#include "Arguments.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pzl {

std::string Arguments::value(std::string_view option) const {
    auto found = options.find(option);
    return found == options.end() ? std::string() : found->second;
}

std::string Arguments::operandText() const {
    std::string text;
    for (const std::string& word : operands) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::vector<std::string> argumentWords(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

std::variant<Arguments, std::string> parseArguments(std::span<const std::string> words,
                                                    std::span<const KnownOption> options) {
    Arguments arguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || word.empty() || word.front() != '-' || word == "-") {
            arguments.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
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
        if (auto equals = word.find('='); word.starts_with("--") && equals != std::string::npos) {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
            valueGiven = true;
        }
        const auto known = std::find_if(options.begin(), options.end(), [&](const KnownOption& o) {
            return o.longName == name || (o.shortName != 0 && name.size() == 2 && name[1] == o.shortName);
        });
        if (known == options.end()) return "unknown option " + word;
        if (known->takesValue && !valueGiven) {
            if (i + 1 >= words.size()) return std::string(known->longName) + " needs a value";
            value = words[++i];
        } else if (!known->takesValue && valueGiven) {
            return std::string(known->longName) + " takes no value";
        }
        arguments.options[std::string(known->longName)] = value;
    }
    return arguments;
}

std::optional<int> takeArguments(int argc, char** argv, std::span<const KnownOption> options, const ProgramUsage& usage,
                                 Arguments& arguments, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> words = argumentWords(argc, argv);
    auto parsed = parseArguments(words, options);
    if (auto* problem = std::get_if<std::string>(&parsed)) return usageError(usage, *problem, err);
    arguments = std::get<Arguments>(std::move(parsed));
    if (arguments.help || arguments.version) {
        out << (arguments.help ? std::string(usage.text) : versionText(usage.program));
        out.flush();
        return kDoneStatus;
    }
    return std::nullopt;
}

std::optional<std::string> enterGameDirectory(const Arguments& arguments) {
    if (!arguments.has(kDirectoryOption.longName)) return std::nullopt;
    const std::string folder = arguments.value(kDirectoryOption.longName);
    if (::chdir(folder.c_str()) != 0) return "cannot enter the game directory " + folder + ": " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace pzl
