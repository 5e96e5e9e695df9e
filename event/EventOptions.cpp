/*
 * Reads PZLEVENT's command line and sends it down one of four paths: the status report, setting or
 * ending the hold on rotation, the dry run, or the run itself. runEventCommand first takes the
 * arguments and enters the -C directory. It then tests --status before --json and before --hold
 * and --resume, so each path refuses its own unfitting companions. Errors before the run go
 * through LoggedErrors so they also reach the system log, while the run gets the plain error
 * stream and logs its own refusals through EventNotices.
 */
#include "EventOptions.h"

#include "EventRun.h"
#include "Printable.h"
#include "RotationHold.h"
#include "Session.h"
#include "StatusReport.h"
#include "SystemClock.h"
#include "SystemLog.h"
#include "Transaction.h"

namespace pzl {

// The last of the six entries is the suite's shared -C DIR option; the size is also declared in
// the header and must match the count here.
const KnownOption kEventOptions[6] = {
    {"--status",
     0,
     false,
     {},
     "report the completions of the period, the puzzles left, the archives, the last change and the end of "
     "PZLMAINT.ERR; change nothing (status 0 when all is well, 1 when a run would be refused or the operator "
     "must act)"},
    {"--json", 0, false, {}, "with --status: the report as one JSON object"},
    {"--dry-run",
     0,
     false,
     {},
     "make the run's checks and say whether the set would be rotated now and what each file would become; "
     "change nothing (status 0 when it would rotate, 1 when not)"},
    {"--hold",
     0,
     false,
     {},
     "hold the scheduled rotation: every run refuses (status 1, a line in each log) until --resume; a "
     "configuration name may follow, as on the run's command line"},
    {"--resume", 0, false, {}, "end the hold: the next run rotates when the set is due"},
    kDirectoryOption,
};

// kEventOptions is defined above in this file, so it is initialised before this help text is built
// from it; the text serves every usage error below.
const ProgramUsage kEventUsage{"PZLEVENT", R"(Usage: PZLEVENT [-C DIR] GAME.CFG
       PZLEVENT [-C DIR] --status [--json] GAME.CFG
       PZLEVENT [-C DIR] --dry-run GAME.CFG
       PZLEVENT [-C DIR] --hold [GAME.CFG] | --resume
       PZLEVENT -h | --help | -V | --version

The unattended set rotation of the TIRZO puzzle game, for a scheduled job.
Run in the game directory with the name of the game configuration file, it
rotates the set once enough players have solved it, and otherwise changes
nothing. A word that begins with "-" is an option, never a file name; after
"--" every word is a name.

)" + optionsHelp(kEventOptions) + R"(
Exit status: 0 rotated, not due or reported; 1 refused (see PZLMAINT.ERR);
2 usage or configuration error. See PZLEVENT(1).
)"};

// Needs a configuration name and refuses --dry-run, --hold and --resume beside --status, while
// --json only picks the format. A session that cannot be opened is a refusal with kRefusedStatus,
// not a usage error.
int runStatusOption(const GameDir& dir, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.operands.empty())
        return usageError(kEventUsage, "--status needs the name of the game configuration file", err);
    for (const char* other : {"--dry-run", "--hold", "--resume"})
        if (arguments.has(other))
            return usageError(kEventUsage, std::string("--status and ") + other + " go alone", err);
    // Never from a state a committed change has left behind: finished first when the
    // lock is free; otherwise the report says that a change waits.
    Session session;
    try {
        session = openSession(dir, "PZLEVENT");
    } catch (const OperatorError& e) {
        scriptMessage(err, "PZLEVENT", e.what());
        return kRefusedStatus;
    }
    // The recovery note comes before the report, which then describes the files as recovery left
    // them.
    if (session.recovered) scriptMessage(err, "PZLEVENT", *session.recovered);
    return reportStatus(dir, arguments.operandText(), out, err,
                        arguments.has("--json") ? StatusFormat::Json : StatusFormat::Text);
}

// --hold may be followed by a configuration name, as the help allows, while --resume refuses one.
// Both are carried out through runScriptOption with ScriptAccess::Changes, and the lambda's status
// is kDoneStatus.
int runHoldOption(const GameDir& dir, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const bool hold = arguments.has("--hold");
    if (hold && arguments.has("--resume")) return usageError(kEventUsage, "--hold and --resume go alone", err);
    if (arguments.has("--dry-run")) return usageError(kEventUsage, "--dry-run goes alone", err);
    if (!hold && !arguments.operands.empty())
        return usageError(kEventUsage, "--resume takes no configuration name: " + arguments.operandText(), err);
    return runScriptOption(dir, "PZLEVENT", ScriptAccess::Changes, err, [&] {
        if (hold) {
            holdRotation(dir, localNow());
            // The time shown is read back from the hold just set, not taken from the clock again.
            out << "The scheduled rotation in " << controlsEscaped(dir.path().string()) << " is held since "
                << controlsEscaped(*heldSince(dir)) << ": every run refuses until PZLEVENT --resume.\n";
        } else {
            // Ended without reading it: a hold changed by hand must not keep the schedule.
            const bool wasHeld = dir.exists(kHoldFile);
            resumeRotation(dir);
            // wasHeld only picks the message; resumeRotation is called either way.
            out << (wasHeld ? "The hold is ended: the next run rotates when the set is due.\n"
                            : "The rotation was not held; nothing was changed.\n");
        }
        out.flush();
        return kDoneStatus;
    });
}

// The order of checks matters. --json is valid only with --status, so it is refused only after
// --status has been handled. --status with --hold reaches runStatusOption and gets that function's
// message.
int runEventCommand(std::span<const std::string> words, std::ostream& out, std::ostream& plainErr) {
    // Refusals before the run (a usage error, a configuration that is not there, the
    // report's) reach the system log too: a scheduled job's output often goes nowhere.
    LoggedErrors err(plainErr, "PZLEVENT");
    Arguments arguments;
    if (auto status = takeArguments(words, kEventOptions, kEventUsage, arguments, out, err)) return *status;
    if (auto problem = enterGameDirectory(arguments)) return usageError(kEventUsage, *problem, err);
    const GameDir dir = GameDir::working();
    setProgramName("PZLEVENT");
    // The report is given in place of a run: no rotation, no file written.
    if (arguments.has("--status")) return runStatusOption(dir, arguments, out, err);
    if (arguments.has("--json")) return usageError(kEventUsage, "--json goes with --status", err);
    if (arguments.has("--hold") || arguments.has("--resume")) return runHoldOption(dir, arguments, out, err);
    // Anything already written through err comes out before the run writes its own lines to the
    // same plain stream.
    err.flush();
    // The run logs its own refusals, in PZLMAINT.ERR and the system log, with its lines.
    const EventNotices notices{&plainErr,
                               [](int priority, std::string_view line) { logToSystem("PZLEVENT", priority, line); }};
    // The run gets localNow and sleepSeconds as its clock and pause; --dry-run changes nothing,
    // and otherwise the run rotates when the set is due.
    EventRun run(dir, out, localNow, sleepSeconds, notices);
    if (arguments.has("--dry-run")) return run.dryRun(arguments.operandText());
    return run.run(arguments.operandText());
}

}  // namespace pzl
