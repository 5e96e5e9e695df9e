// A built program of the suite (from PZL_BIN_DIR) run to its end as a shell or a
// scheduled job may run it: no terminal, an empty environment, standard input closed,
// its output and its error output read through pipes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pzl::test {

struct ProgramResult {
    int status = -1;  // the exit status; -1 when it did not end by itself in time
    std::string output;
    std::string errors;
};

// Runs the program in `directory` with the arguments and the environment ("NAME=value"
// each, none by default); waits at most ten seconds.
ProgramResult runBuiltProgram(const std::string& program, const std::filesystem::path& directory,
                              const std::vector<std::string>& arguments, std::vector<std::string> environment = {});

}  // namespace pzl::test
