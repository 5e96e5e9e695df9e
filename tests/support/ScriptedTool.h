// A tool run on the bare frame with a script of keys, as far as the script goes: what
// a test of files needs, when the screens are checked elsewhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Console.h"
#include "ProgramMain.h"

namespace pzl::test {

// Each character of `keys` is one key, '~' is Enter and '|' the next of the lines in
// `lines` (separated by '\n'). The run
// ends where the tool asks for more than the script holds. Returns what the body of
// every screen that waited for input said, joined: the messages the tool showed.
std::string runScripted(std::string_view keys, const std::function<Outcome(Console&)>& tool,
                        std::string_view lines = {});

}  // namespace pzl::test
