/*
 * Opens a tool's session. It reads the control file, then builds empty regular and bonus databases
 * sized by its limits, then fills what the tool asks for: the game configuration, the category
 * table and the two databases. Any OperatorError is shown in the tool's work area and yields no
 * session.
 */
#include "ToolStartup.h"

namespace pzl {

std::optional<ToolSession> startTool(Console& console, const GameDir& dir, const ToolSpec& tool) {
    ControlSettings settings;
    try {
        settings = readControlFile(dir);
    } catch (const OperatorError& e) {
        // The header is not yet on screen when the control file fails, so it is shown here first.
        showHeader(console, tool.header);
        showProblem(console, tool.workArea, e.what());
        return std::nullopt;
    }
    ToolSession session{settings, {}, {}, PuzzleDatabase(PuzzleKind::Regular, settings.regularLimit),
                        PuzzleDatabase(PuzzleKind::Bonus, settings.bonusLimit)};
    showHeader(console, tool.header);
    try {
        if (tool.readsGameConfig) {
            if (tool.blanksLowerScreen) {
                for (int row = 6; row <= 22; ++row) clearRow(console, row);
            } else {
                clearWorkArea(console, tool.workArea);
            }
            console.writeAt(10, 23, ">> Reading Configuration File");
            console.pause(2);
            session.config = readGameConfig(dir, settings.configName);
        }
        if (tool.loadsCategories) session.categories = loadCategoryTable(dir);
        // The bonus database is read only when the regular one loaded.
        if (loadDatabase(console, dir, session.regular, tool.workArea))
            loadDatabase(console, dir, session.bonus, tool.workArea);
    } catch (const OperatorError& e) {
        // The header is already shown, so only the problem is added.
        showProblem(console, tool.workArea, e.what());
        return std::nullopt;
    }
    return session;
}

}  // namespace pzl
