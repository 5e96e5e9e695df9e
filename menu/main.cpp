#include <iostream>

#include "MainMenu.h"
#include "ProgramOptions.h"

namespace {

constexpr pzl::ProgramUsage kUsage{"PZLMAINT", R"(Usage: PZLMAINT GAME.CFG
       PZLMAINT
       PZLMAINT --help | --version

The maintenance menu of the TIRZO puzzle game. Start it in the game directory
with the name of the game configuration file: the name is recorded in
PZLCNTL.DAT and the menu is shown. Without a name, the one recorded by the
last start is used. A command line that begins with "--" is an option, so the
name of a configuration file cannot begin with "--".

  --help     show this text and end
  --version  show the version of the suite and end

See PZLMAINT(1).
)"};

}  // namespace

int main(int argc, char** argv) {
    const std::string commandLine = pzl::commandLineText(argc, argv);
    // Answered before the terminal is opened or the lock is taken: an option touches no file.
    if (auto call = pzl::optionCall(commandLine)) return pzl::answerOption(*call, kUsage, std::cout, std::cerr);
    return pzl::runInteractive("PZLMAINT", [&](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::MainMenu(console, dir, commandLine, pzl::canStartProgram).run();
    });
}
