// A word of the command line in the character set of the game's files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pzl {

// The word in code page 437, converted as an import file is (UTF-8 to code page 437,
// other bytes as they are); nothing when code page 437 has no form for it.
std::optional<std::string> argumentText(std::string_view word);

}  // namespace pzl
