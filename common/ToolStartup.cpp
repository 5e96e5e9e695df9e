#include "ToolStartup.h"

namespace pzl {

std::optional<ToolSession> startTool(Console& console, const GameDir& dir, const ToolSpec& spec) {
    ControlSettings settings;
    try {
        settings = readControlFile(dir);
    } catch (const OperatorError& e) {
        showHeader(console, spec.header);
        showProblem(console, spec.workArea, e.what());
        return std::nullopt;
    }
    ToolSession session{settings, {}, {}, PuzzleDatabase(PuzzleKind::Regular, settings.regularLimit),
                        PuzzleDatabase(PuzzleKind::Bonus, settings.bonusLimit)};
    showHeader(console, spec.header);
    try {
        if (spec.readsGameConfig) {
            if (spec.blanksLowerScreen) {
                for (int row = 6; row <= 22; ++row) clearRow(console, row);
            } else {
                clearWorkArea(console, spec.workArea);
            }
            console.writeAt(10, 23, ">> Reading Configuration File");
            console.pause(2);
            session.config = readGameConfig(dir, settings.configName);
        }
        if (spec.loadsCategories) session.categories = loadCategoryTable(dir);
        if (loadDatabase(console, dir, session.regular, spec.workArea))
            loadDatabase(console, dir, session.bonus, spec.workArea);
    } catch (const OperatorError& e) {
        showProblem(console, spec.workArea, e.what());
        return std::nullopt;
    }
    return session;
}

}  // namespace pzl
