/*
 * The version text and the usage error report that every program shares. versionText appends the
 * build's PZL_SUITE_VERSION macro after the program's name.
 */
#include "ProgramOptions.h"

namespace pzl {

std::string versionText(std::string_view program) {
    return std::string(program) +
           " (pzlsuite) " PZL_SUITE_VERSION
           "\nCopyright (c) 2026 TIRZO maintenance team\n"
           "MIT License: free to use, copy, change and pass on; no warranty. See the LICENSE file.\n";
}

int usageError(const ProgramUsage& usage, std::string_view problem, std::ostream& err) {
    err << usage.program << ": " << problem << "\nTry '" << usage.program << " --help'.\n";
    // The stream is flushed so that the message is out before the caller returns the status and
    // the program ends.
    err.flush();
    return kUsageErrorStatus;
}

}  // namespace pzl
