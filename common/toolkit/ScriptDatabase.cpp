/*
 * Reads a puzzle database whole for a script option, taking its limit from the control settings,
 * and says on `err` why it was refused when it holds more than that limit.
 */
#include "ScriptDatabase.h"

#include "Session.h"
#include "Settings.h"

namespace pzl {

std::optional<PuzzleDatabase> scriptDatabase(const GameDir& dir, PuzzleKind kind, std::string_view program,
                                             std::string_view refused, std::ostream& err) {
    // With no control file, the default limits apply.
    const ControlSettings settings = controlSettingsOrDefaults(dir);
    PuzzleDatabase db(kind, kind == PuzzleKind::Regular ? settings.regularLimit : settings.bonusLimit);
    if (readDatabase(dir, db)) return db;
    // A false read is the over-limit case: it is reported as "PROGRAM: ..." and the caller gets
    // nothing.
    scriptMessage(err, program, *notReadWholeMessage(db, db, refused));
    return std::nullopt;
}

}  // namespace pzl
