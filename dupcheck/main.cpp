#include <iostream>

#include "DuplicateCheckTool.h"
#include "DuplicateScript.h"

namespace {

const pzl::KnownOption kOptions[] = {
    {"--list",
     0,
     false,
     {},
     "list the duplicated texts of both databases, one a line with its copies; change nothing (status 1 when "
     "there are duplicates, 0 when none)"},
    {"--delete",
     0,
     false,
     {},
     "delete the copies the dialogue deletes, in both databases, as one change, and list them"},
};

}  // namespace

int main(int argc, char** argv) {
    pzl::ToolProgram program{"PZLDUPCK", "Finding and deleting duplicate puzzles in a database.\n", "PZLDUPCK(1)",
                             "       PZLDUPCK [-C DIR] --list | --delete\n", kOptions};
    program.script = [](const pzl::Arguments& arguments, const pzl::ProgramUsage& usage,
                        std::ostream& err) -> std::optional<int> {
        const bool list = arguments.has("--list"), remove = arguments.has("--delete");
        if (!list && !remove) return std::nullopt;
        if ((list && remove) || !arguments.operands.empty())
            return pzl::usageError(usage, "--list and --delete go alone", err);
        const pzl::GameDir dir = pzl::GameDir::working();
        return list ? pzl::listDuplicates(dir, std::cout, err) : pzl::deleteDuplicates(dir, std::cout, err);
    };
    return pzl::toolMain(argc, argv, program, [](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::DuplicateCheckTool(console, dir).run();
    });
}
