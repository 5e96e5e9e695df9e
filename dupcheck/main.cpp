/*
 * Runs PZLDUPCK. When none of the four options in kOptions is given, script returns nothing;
 * otherwise it checks how the options are combined and returns the status of one chosen action:
 * list the duplicates, list similar texts, or delete the duplicates. main passes toolMain both the
 * option table and a lambda that runs DuplicateCheckTool on the console.
 */
#include <iostream>

#include "DuplicateCheckTool.h"
#include "DuplicateScript.h"

namespace {

// Each entry's help text states the exit status, and script below enforces the pairings these
// texts describe.
const pzl::KnownOption kOptions[] = {
    {"--list",
     0,
     false,
     {},
     "list the duplicated texts of both databases, one a line with its copies; change nothing (status 1 when "
     "there are duplicates, 0 when none)"},
    {"--similar",
     0,
     false,
     {},
     "with --list: list instead the groups of texts of TIRZO.DAT that are alike once case, blanks and "
     "punctuation are set aside, each member with its line (status 1 when there is a group, 0 when none)"},
    {"--bonus", 0, false, {}, "with --list --similar: look in BONUS.DAT instead"},
    {"--delete",
     0,
     false,
     {},
     "leave one copy of every text, the first in the file, in both databases, as one change, and list the "
     "copies removed"},
};

std::optional<int> script(const pzl::Arguments& arguments, const pzl::ProgramUsage& usage, std::ostream& err) {
    const bool list = arguments.has("--list"), remove = arguments.has("--delete");
    const bool similar = arguments.has("--similar"), bonus = arguments.has("--bonus");
    // An empty result tells the caller that no option of this table was given.
    if (!list && !remove && !similar && !bonus) return std::nullopt;
    // Comparing list with remove refuses both "neither" and "both": --similar alone has both
    // false, so it stops here, before its own pairing check.
    if (list == remove) return pzl::usageError(usage, "one of --list and --delete is needed, and only one", err);
    if (!arguments.operands.empty())
        return pzl::usageError(usage, "takes no other word: " + arguments.operandText(), err);
    if (similar && !list) return pzl::usageError(usage, "--similar goes with --list", err);
    if (bonus && !similar) return pzl::usageError(usage, "--bonus goes with --list --similar", err);
    // Every action works on the databases of the working directory.
    const pzl::GameDir dir = pzl::GameDir::working();
    if (similar)
        return pzl::listSimilar(dir, bonus ? pzl::PuzzleKind::Bonus : pzl::PuzzleKind::Regular, std::cout, err);
    // Without --similar, exactly one of list and remove is true at this point, so the choice is
    // settled by list alone.
    return list ? pzl::listDuplicates(dir, std::cout, err) : pzl::deleteDuplicates(dir, std::cout, err);
}

}  // namespace

int main(int argc, char** argv) {
    pzl::ToolProgram program{"PZLDUPCK", "Finding and deleting duplicate puzzles in a database.\n", "PZLDUPCK(1)",
                             "       PZLDUPCK [-C DIR] --list [--similar [--bonus]] | --delete\n", kOptions};
    program.script = script;
    return pzl::toolMain(argc, argv, program, [](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::DuplicateCheckTool(console, dir).run();
    });
}
