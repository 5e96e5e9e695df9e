/*
 * Turns readable expected-screen text into the bytes the programs write. box scans the UTF-8 left
 * to right, swapping each listed box glyph for its one-byte code and copying ASCII as it is. rep
 * and screenRow build repeated and padded rows.
 */
#include "BoxText.h"

#include <stdexcept>
#include <utility>

namespace pzl::test {

std::string box(std::string_view utf8) {
    static const std::pair<std::string_view, char> kGlyphs[] = {
        {"╔", '\xC9'}, {"╗", '\xBB'}, {"╚", '\xC8'}, {"╝", '\xBC'}, {"═", '\xCD'},
        {"║", '\xBA'}, {"╦", '\xCB'}, {"╩", '\xCA'}, {"╠", '\xCC'}, {"╣", '\xB9'},
    };
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        bool found = false;
        for (auto [glyph, code] : kGlyphs) {
            // Each glyph takes several UTF-8 bytes and is matched as a substring at the current
            // position.
            if (utf8.substr(i, glyph.size()) == glyph) {
                out += code;
                i += glyph.size();
                found = true;
                break;
            }
        }
        if (found) continue;
        // Any other non-ASCII byte throws, so an unlisted glyph cannot slip into an expected
        // screen as raw UTF-8.
        if (static_cast<unsigned char>(utf8[i]) >= 0x80) throw std::invalid_argument("not a box character");
        out += utf8[i++];
    }
    return out;
}

std::string rep(std::string_view text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

std::string screenRow(std::string_view cp437) {
    std::string row(cp437);
    // Shorter rows are padded with blanks; longer ones are cut to 80.
    row.resize(80, ' ');
    return row;
}

}  // namespace pzl::test
