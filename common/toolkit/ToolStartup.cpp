/*
 * startTool reads the control file first, because its limits size both databases. If that read
 * fails, it shows the header and the problem and returns nothing. Otherwise it draws the header,
 * optionally reads the game configuration behind a message and a pause, optionally loads the
 * category table, and then loads the regular database and then the bonus database. An
 * OperatorError from any of these steps is shown and ends the start-up with nothing.
 */
#include "ToolStartup.h"

#include "DatabaseLoad.h"

namespace pzl {
namespace {

// The entry tool leaves only the header part of the frame: its work-area clear spans
// whole rows, which would cut the prompt box's sides on one row only.
void blankLowerScreen(Console& console) {
    // Rows 6 to 22 inclusive: 17 whole rows.
    for (int row = 6; row <= 22; ++row) clearRow(console, row);
}

}  // namespace

std::optional<ToolSession> startTool(Console& console, const GameDir& dir, const ToolStartup& tool) {
    ControlSettings settings;
    try {
        // settings is assigned inside the try so that it stays in scope after it.
        settings = readControlFile(dir);
    } catch (const OperatorError& e) {
        // The header is drawn on this failure path too, so the problem appears under the tool's
        // own header.
        showHeader(console, tool.header);
        if (tool.blanksLowerScreen) blankLowerScreen(console);
        showProblem(console, tool.workArea, e.what());
        return std::nullopt;
    }
    ToolSession session{settings,
                        {},
                        {},
                        PuzzleDatabase(PuzzleKind::Regular, settings.regularLimit),
                        PuzzleDatabase(PuzzleKind::Bonus, settings.bonusLimit)};
    showHeader(console, tool.header);
    try {
        if (tool.readsGameConfig) {
            if (tool.blanksLowerScreen) {
                blankLowerScreen(console);
            } else {
                clearWorkArea(console, tool.workArea);
            }
            console.writeAt(10, 23, ">> Reading Configuration File");
            console.pause(2);
            session.config = readGameConfig(dir, settings.configName);
        }
        if (tool.loadsCategories) session.categories = loadCategoryTable(dir);
        // The bonus database is loaded only when the regular load reports true. Otherwise the
        // session is still returned, with the bonus database never loaded.
        if (loadDatabase(console, dir, session.regular, tool.workArea))
            loadDatabase(console, dir, session.bonus, tool.workArea);
    } catch (const OperatorError& e) {
        showProblem(console, tool.workArea, e.what());
        return std::nullopt;
    }
    return session;
}

}  // namespace pzl
