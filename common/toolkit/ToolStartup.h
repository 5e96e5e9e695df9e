// The start-up every tool started by the menu shares: control file, header, game
// configuration, category table, both databases with the capacity check.
#pragma once

#include <optional>

#include "CategoryTable.h"
#include "Console.h"
#include "GameDir.h"
#include "PuzzleDatabase.h"
#include "Screen.h"
#include "Settings.h"

namespace pzl {

struct ToolStartup {
    HeaderInfo header;
    WorkArea workArea = kStandardWorkArea;
    bool readsGameConfig = false;
    bool loadsCategories = false;
    // The entry tool blanks rows 6 to 22 instead of clearing its work area before the
    // configuration message.
    bool blanksLowerScreen = false;
};

struct ToolSession {
    ControlSettings settings;
    GameConfig config;
    CategoryTable categories;
    PuzzleDatabase regular;
    PuzzleDatabase bonus;
};

// Runs the start-up. A capacity failure is shown as it happens and leaves its database
// in the over-limit state (and the bonus database not loaded after a regular failure);
// the session is returned all the same. Nothing is returned when a settings file or a
// database cannot be read: the problem has been shown and the tool hands back to the menu.
std::optional<ToolSession> startTool(Console& console, const GameDir& dir, const ToolStartup& tool);

}  // namespace pzl
