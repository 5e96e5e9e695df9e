#include "MainMenu.h"

int main(int argc, char** argv) {
    const std::string commandLine = pzl::commandLineText(argc, argv);
    return pzl::runInteractive("PZLMAINT", [&](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::MainMenu(console, dir, commandLine, pzl::canStartProgram).run();
    });
}
