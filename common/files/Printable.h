// Text bound for a terminal or a log that may hold bytes from outside: a folder's name,
// a configuration name from the command line. Control characters in it could move the
// cursor, change the terminal's state or forge a log line; they are shown escaped.
#pragma once

#include <string>
#include <string_view>

namespace pzl {

// Every control character (codes 0 to 31 and 127) as \xNN; every other byte as it is.
std::string controlsEscaped(std::string_view text);

}  // namespace pzl
