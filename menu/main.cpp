#include <iostream>

#include "Arguments.h"
#include "CommandLine.h"
#include "MainMenu.h"
#include "MenuOptions.h"
#include "ProgramMain.h"
#include "SystemLog.h"
#include "Transaction.h"

namespace {

int runMenu(int argc, char** argv) {
    pzl::Arguments arguments;
    // Options need no terminal: -h and -V touch no file, the restore options take the
    // session lock themselves. What they refuse reaches the system log as well.
    pzl::LoggedErrors err(std::cerr, "PZLMAINT");
    if (auto status = pzl::takeArguments(pzl::argumentWords(argc, argv), pzl::kMenuOptions, pzl::kMenuUsage, arguments,
                                         std::cout, err))
        return *status;
    if (auto problem = pzl::enterGameDirectory(arguments)) return pzl::usageError(pzl::kMenuUsage, *problem, err);
    pzl::setProgramName("PZLMAINT");
    if (pzl::asksRestore(arguments)) return pzl::runRestoreOption(pzl::GameDir::working(), arguments, std::cout, err);
    const std::string configName = arguments.operandText();
    return pzl::runInteractive("PZLMAINT", [&](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::MainMenu(console, dir, configName, pzl::canStartProgram).run();
    });
}

}  // namespace

int main(int argc, char** argv) {
    pzl::holdStandardDescriptors();
    return pzl::guardedMain("PZLMAINT", [&] { return runMenu(argc, argv); });
}
