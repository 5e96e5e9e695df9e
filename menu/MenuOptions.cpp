#include "MenuOptions.h"

#include <algorithm>
#include <string>

#include "EventChecks.h"
#include "GameFiles.h"
#include "Json.h"
#include "Printable.h"
#include "RestorePoints.h"
#include "RotationHold.h"
#include "Session.h"
#include "Settings.h"
#include "WholeNumber.h"

namespace pzl {
namespace {

constexpr char kProgram[] = "PZLMAINT";

// Never from a state a committed change has left behind: recovered first when the lock
// is free, refused while a change waits under another program's lock.
int listPoints(const GameDir& dir, bool json, std::ostream& out, std::ostream& err) {
    return runScriptOption(dir, kProgram, ScriptAccess::Reads, err, [&] {
        for (const std::string& note : restoreFolderNotes(dir)) scriptMessage(err, kProgram, note);
        const auto points = listRestorePoints(dir);
        if (json) {
            out << '[';
            for (std::size_t i = 0; i < points.size(); ++i) out << (i ? "," : "") << jsonPoint(points[i]);
            out << "]\n";
        } else {
            int later = 0;
            for (const RestorePoint& point : points) out << controlsEscaped(restorePointLine(point, later++)) << '\n';
        }
        out.flush();
        return 0;
    });
}

// When the files brought back hold a set that is due, the next scheduled run would
// rotate it again at once: the operator is told, and how to keep it (the hold is their
// choice, never set by itself). The configuration, when the control file still names
// it, says whether the set is due; else an undone rotation says it was.
std::optional<std::string> dueAfterRestore(const GameDir& dir, bool rotationUndone) {
    constexpr std::string_view kKeep =
        ": the next scheduled run of PZLEVENT would rotate it again. To keep it, run PZLEVENT --hold now; "
        "PZLEVENT --resume lets the schedule go on.";
    try {
        if (heldSince(dir)) return std::nullopt;
        if (dir.exists(kControlFile)) {
            const GameConfig config = readEventConfig(dir, readControlFile(dir).configName);
            const Completions completions = countCompletions(dir.read(kScoreFile), config);
            if (!completions.due()) return std::nullopt;
            return "The set brought back is due (" + std::to_string(completions.count) +
                   (completions.count == 1 ? " completion" : " completions") + ", quota " +
                   std::to_string(completions.quota) + ")" + std::string(kKeep);
        }
    } catch (const OperatorError&) {
        // Not told by the files: the undone operations tell.
    }
    if (!rotationUndone) return std::nullopt;
    return "This undid a set rotation, so the set brought back was due" + std::string(kKeep);
}

// Whether restoring to point `id` undoes a set rotation: that point or a later one.
bool undoesRotation(const GameDir& dir, std::uint64_t id) {
    const auto points = listRestorePoints(dir);
    return std::any_of(points.begin(), points.end(),
                       [id](const RestorePoint& point) { return point.id >= id && point.operation == "set rotation"; });
}

int restore(const GameDir& dir, std::string_view idText, std::ostream& out, std::ostream& err) {
    const auto id = wholeNumber<std::uint64_t>(idText);
    if (!id || *id == 0)
        return usageError(kMenuUsage, "--restore needs the number of a restore point (PZLMAINT --restore-points)", err);
    return runScriptOption(dir, kProgram, ScriptAccess::Changes, err, [&] {
        const bool rotationUndone = undoesRotation(dir, *id);
        const auto own = restoreTo(dir, *id);
        const auto due = dueAfterRestore(dir, rotationUndone);  // while the files are still ours
        out << "The game files are as they were before restore point " << *id << ".";
        if (own)
            out << " This restore is itself restore point " << *own << ": PZLMAINT --restore " << *own << " undoes it.";
        out << '\n';
        if (due) out << *due << '\n';
        out.flush();
        return 0;
    });
}

}  // namespace

const KnownOption kMenuOptions[4] = {
    {"--restore-points",
     0,
     false,
     {},
     "list the restore points, newest first: the number, the date and time, the program, the operation and its "
     "files"},
    {"--json", 0, false, {}, "with --restore-points: the list as one JSON array"},
    {"--restore", 0, true, "ID",
     "put the game files back as they were before restore point ID; every later change is undone with it. The "
     "restore is a restore point of its own, so it can be undone in turn. Refused while a program of the suite "
     "works on the files."},
    kDirectoryOption,
};

const ProgramUsage kMenuUsage{"PZLMAINT", R"(Usage: PZLMAINT [-C DIR] GAME.CFG
       PZLMAINT [-C DIR]
       PZLMAINT [-C DIR] --restore-points [--json]
       PZLMAINT [-C DIR] --restore ID
       PZLMAINT -h | --help | -V | --version

The maintenance menu of the TIRZO puzzle game. Start it in the game directory
with the name of the game configuration file: the name is recorded in
PZLCNTL.DAT and the menu is shown. Without a name, the one recorded by the
last start is used. A word that begins with "-" is an option, never a file
name; after "--" every word is a name.

Undoing a change: every change the suite makes to the game files (a rotation,
an initialisation, an import, a merge, a duplicate deletion, a save of typed
puzzles or categories) keeps the files it replaced as a restore point.

)" + optionsHelp(kMenuOptions) + R"(
PZL_RESTORE_POINTS sets how many restore points are kept (20; 0 keeps none).
Exit status: 0 done; 1 refused; 2 usage error or fault. See PZLMAINT(1).
)"};

bool asksRestore(const Arguments& arguments) {
    return arguments.has("--restore-points") || arguments.has("--restore") || arguments.has("--json");
}

int runRestoreOption(const GameDir& dir, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (!arguments.operands.empty())
        return usageError(kMenuUsage, "the restore options take no configuration name: " + arguments.operandText(),
                          err);
    if (arguments.has("--json") && !arguments.has("--restore-points"))
        return usageError(kMenuUsage, "--json goes with --restore-points", err);
    if (arguments.has("--restore-points")) return listPoints(dir, arguments.has("--json"), out, err);
    return restore(dir, arguments.value("--restore"), out, err);
}

}  // namespace pzl
