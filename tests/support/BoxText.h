// Writes expected screens in tests with the box characters as they look: "╔══╗" in
// UTF-8 becomes the code page 437 bytes the programs write.
#pragma once

#include <string>
#include <string_view>

namespace pzl::test {

std::string box(std::string_view utf8);
// The text repeated n times.
std::string rep(std::string_view text, int n);
// The text padded with blanks to 80 characters, as a row of the screen.
std::string screenRow(std::string_view cp437);

}  // namespace pzl::test
