#include <iostream>

#include "MainMenu.h"
#include "MenuOptions.h"
#include "ProgramMain.h"
#include "Transaction.h"

int main(int argc, char** argv) {
    pzl::holdStandardDescriptors();
    const std::string commandLine = pzl::commandLineText(argc, argv);
    // Options need no terminal: --help and --version touch no file, --restore takes the
    // session lock itself.
    if (auto call = pzl::optionCall(commandLine)) {
        pzl::setProgramName("PZLMAINT");
        return pzl::runMenuOption(pzl::GameDir::working(), *call, std::cout, std::cerr);
    }
    return pzl::runInteractive("PZLMAINT", [&](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::MainMenu(console, dir, commandLine, pzl::canStartProgram).run();
    });
}
