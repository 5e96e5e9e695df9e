/*
 * Cuts a typed line to the tail its echo field can show. A width of 0 or less gives an empty view.
 */
#include "Console.h"

#include <algorithm>

namespace pzl {

std::string_view lineEcho(std::string_view line, int width) {
    const auto room = static_cast<std::size_t>(std::max(width - 1, 0));
    return line.size() <= room ? line : line.substr(line.size() - room);
}

}  // namespace pzl
