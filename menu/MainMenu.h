// PZLMAINT: records the game configuration name and the limits in the control file,
// shows the main menu and hands the screen to the chosen tool.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Console.h"
#include "GameDir.h"
#include "ProgramMain.h"

namespace pzl {

class MainMenu {
public:
    // Tells whether the named program of the suite can be started.
    using ProgramCheck = std::function<bool(std::string_view)>;

    MainMenu(Console& console, const GameDir& dir, std::string commandLine, ProgramCheck canStart);

    Outcome run();

private:
    bool prepareControlFile();
    void showMenu();
    Outcome choose();
    void showFatal(std::string_view message);

    Console& console_;
    const GameDir& dir_;
    std::string commandLine_;
    ProgramCheck canStart_;
};

}  // namespace pzl
