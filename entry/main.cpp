/*
 * Starts PZLPUZZL with the options it knows, its usage text and two ways of running.
 * program.script sends a command line to runPuzzleScript, with lists on standard output, and
 * answers nothing when no script action is asked for. toolMain is also given a function that runs
 * the interactive entry tool on a console and a game directory.
 */
#include <iostream>

#include "PuzzleEntryTool.h"
#include "PuzzleScript.h"

namespace {

// Each entry gives the option, a 0, whether it takes a value, the value's name in the help, and
// its help text; runPuzzleScript looks up the same names, so a name changed here must change there
// too.
const pzl::KnownOption kOptions[] = {
    {"--list",
     0,
     false,
     {},
     "list the puzzles of TIRZO.DAT, one TEXT,CATEGORY line each in the file's order; change nothing"},
    {"--find", 0, true, "WORD",
     "list the puzzles whose text holds WORD and every further word given, whatever the case of their letters "
     "(status 1 when none)"},
    {"--categories", 0, false, {}, "list the 30 category slots of TIRZO.CAT with their numbers"},
    {"--add", 0, true, "TEXT,CATEGORY",
     "add one puzzle, read and checked as the import reads a line of its file, as one change with a restore "
     "point (status 1 refused, nothing changed)"},
    {"--remove", 0, true, "TEXT",
     "remove the puzzles whose text is exactly TEXT, as one change with a restore point (status 1 when there is "
     "none)"},
    {"--bonus", 0, false, {}, "with --list, --find, --add or --remove: work on BONUS.DAT instead"},
};

}  // namespace

int main(int argc, char** argv) {
    pzl::ToolProgram program{"PZLPUZZL", "Typing in regular and bonus puzzles, and editing the category names.\n",
                             "PZLPUZZL(1)",
                             "       PZLPUZZL [-C DIR] --list [--bonus] | --find WORD... [--bonus] | --categories\n"
                             "       PZLPUZZL [-C DIR] --add TEXT,CATEGORY [--bonus] | --remove TEXT [--bonus]\n",
                             kOptions};
    // Only the error stream comes in; lists go to std::cout.
    program.script = [](const pzl::Arguments& arguments, const pzl::ProgramUsage& usage,
                        std::ostream& err) -> std::optional<int> {
        return pzl::runPuzzleScript(arguments, usage, std::cout, err);
    };
    return pzl::toolMain(argc, argv, program, [](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::PuzzleEntryTool(console, dir).run();
    });
}
