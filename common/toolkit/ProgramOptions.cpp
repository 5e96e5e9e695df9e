#include "ProgramOptions.h"

namespace pzl {

std::optional<OptionCall> optionCall(std::string_view commandLine) {
    if (!commandLine.starts_with("--")) return std::nullopt;
    const auto end = commandLine.find(' ');
    OptionCall call{std::string(commandLine.substr(0, end)), {}};
    if (end != std::string_view::npos) {
        const auto rest = commandLine.find_first_not_of(' ', end);
        if (rest != std::string_view::npos) call.argument = commandLine.substr(rest);
    }
    return call;
}

std::string versionText(std::string_view program) {
    return std::string(program) + " (pzlsuite) " PZL_SUITE_VERSION "\n";
}

int answerOption(const OptionCall& call, const ProgramUsage& usage, std::ostream& out, std::ostream& err) {
    const bool help = call.option == "--help";
    if (!help && call.option != "--version") return usageError(usage, "unknown option " + call.option, err);
    if (!call.argument.empty()) return usageError(usage, call.option + " takes nothing after it", err);
    out << (help ? std::string(usage.text) : versionText(usage.program));
    out.flush();
    return 0;
}

int usageError(const ProgramUsage& usage, std::string_view problem, std::ostream& err) {
    err << usage.program << ": " << problem << "\nTry '" << usage.program << " --help'.\n";
    err.flush();
    return kUsageErrorStatus;
}

}  // namespace pzl
