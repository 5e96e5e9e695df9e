// The suite's programs as the build left them (in PZL_BIN_DIR), started under a
// pseudo-terminal in a game directory as the operator starts them.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "PtyScreen.h"
#include "TempGameDir.h"

namespace pzl::test {

inline std::string builtFolder() {
    const char* folder = std::getenv("PZL_BIN_DIR");
    return folder ? folder : ".";
}

inline std::string suiteProgram(std::string_view name) { return builtFolder() + "/" + std::string(name); }

inline PtyScreen::Options startIn(const TempGameDir& game, std::string_view program,
                                  std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), suiteProgram(program));
    return {.argv = std::move(arguments), .directory = game.path().string()};
}

}  // namespace pzl::test
