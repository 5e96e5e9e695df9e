// What every program of the suite does with its process before its own work: the
// standard descriptors, the command line, and where its peers stand. Nothing here
// touches the terminal, so the unattended rotation uses it as the interactive programs do.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pzl {

// Opens /dev/null on any of descriptors 0 to 2 that is closed, before anything else is
// opened: the session lock or a game file opened on descriptor 2 would receive the
// program's error messages.
void holdStandardDescriptors();

// The folder of the running executable, where the programs of the suite stand together.
std::filesystem::path programFolder();
// True when the named program of the suite exists beside this one and can be executed.
bool canStartProgram(std::string_view name);

// The command-line text: the arguments after the program name joined by blanks.
std::string commandLineText(int argc, char** argv);

}  // namespace pzl
