#include "EventOptions.h"

#include "StatusReport.h"

namespace pzl {

const ProgramUsage kEventUsage{"PZLEVENT", R"(Usage: PZLEVENT GAME.CFG
       PZLEVENT --status GAME.CFG
       PZLEVENT --help | --version

The unattended set rotation of the TIRZO puzzle game, for a scheduled job.
Run in the game directory with the name of the game configuration file, it
rotates the set once enough players have solved it, and otherwise changes
nothing. A command line that begins with "--" is an option, so the name of a
configuration file cannot begin with "--".

  --status GAME.CFG  report the completions of the period, the puzzles left,
                     the archives and the end of PZLMAINT.ERR; change nothing
  --help             show this text and end
  --version          show the version of the suite and end

Exit status: 0 rotated, not due or reported; 1 refused (see PZLMAINT.ERR);
2 usage or configuration error. See PZLEVENT(8).
)"};

int runEventOption(const GameDir& dir, const OptionCall& call, std::ostream& out, std::ostream& err) {
    if (call.option != "--status") return answerOption(call, kEventUsage, out, err);
    if (call.argument.empty())
        return usageError(kEventUsage, "--status needs the name of the game configuration file", err);
    return reportStatus(dir, call.argument, out, err);
}

}  // namespace pzl
