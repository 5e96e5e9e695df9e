/*
 * Copies text byte by byte, replacing each control byte with a four-character \xNN escape so that
 * the result prints as plain text.
 */
#include "Printable.h"

#include <cstdio>

namespace pzl {

std::string controlsEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code != 127) {
            out += c;
            continue;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", code);
        out += escape;
    }
    return out;
}

}  // namespace pzl
