/*
 * Runs PZLIMPRT two ways. With --regular FILE or --bonus FILE, the script imports FILE into the
 * working game directory without a terminal and returns its status. With neither option, the
 * script answers nothing, and the ImportTool handler given to toolMain is the other way in.
 */
#include <iostream>

#include "ImportScript.h"
#include "ImportTool.h"
#include "ProgramOptions.h"

namespace {

const pzl::KnownOption kOptions[] = {
    {"--regular", 0, true, "FILE",
     "import FILE into TIRZO.DAT without a terminal: the checks of the dialogue, all or nothing; messages on "
     "standard error (status 0 imported, 1 refused)"},
    {"--bonus", 0, true, "FILE", "the same into BONUS.DAT"},
};

}  // namespace

int main(int argc, char** argv) {
    pzl::ToolProgram program{"PZLIMPRT", "Importing a prepared text file of puzzles into a database.\n", "PZLIMPRT(1)",
                             "       PZLIMPRT [-C DIR] --regular FILE | --bonus FILE\n", kOptions};
    program.script = [](const pzl::Arguments& arguments, const pzl::ProgramUsage& usage,
                        std::ostream& err) -> std::optional<int> {
        const bool regular = arguments.has("--regular"), bonus = arguments.has("--bonus");
        if (!regular && !bonus) return std::nullopt;
        // Only one database per run, so giving both options is a usage error, not two imports.
        if (regular && bonus) return pzl::usageError(usage, "--regular and --bonus go alone", err);
        // The file is the option's value, so any extra word on the line is refused, not imported.
        if (!arguments.operands.empty())
            return pzl::usageError(usage, "one file at a time: " + arguments.operandText(), err);
        // The option that was given sets both the database kind and the name of the file read.
        return pzl::runImportScript(pzl::GameDir::working(),
                                    regular ? pzl::PuzzleKind::Regular : pzl::PuzzleKind::Bonus,
                                    arguments.value(regular ? "--regular" : "--bonus"), err);
    };
    return pzl::toolMain(argc, argv, program, [](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::ImportTool(console, dir).run();
    });
}
