// What every program of the suite does with its process before its own work: the
// standard descriptors, the command line, and where its peers stand. Nothing here
// touches the terminal, so the unattended rotation uses it as the interactive programs do.
#pragma once

#include <filesystem>
#include <functional>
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

// Runs a program's main so that nothing escapes it (first saying any setting of the
// environment that is not valid, with the value used instead): whatever is thrown (memory refused,
// a fault of the suite's own) unwinds, which restores the terminal, then one sentence
// naming it goes to standard error and the status is 2. No file is left half written:
// a change is committed whole or not at all.
int guardedMain(std::string_view program, const std::function<int()>& main);

}  // namespace pzl
