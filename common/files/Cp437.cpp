/*
 * Converts between code page 437 and Unicode through two tables indexed by code. It decodes and
 * encodes UTF-8, and turns CP437 text into terminal bytes. toUnicode is the single mapping;
 * fromUnicode inverts it by search, and terminalBytes feeds its results to appendUtf8.
 */
#include "Cp437.h"

#include <array>

namespace pzl::cp437 {
namespace {

// Glyphs of codes 0 to 31 and 127 (the PC shows them instead of acting on them);
// codes 32 to 126 are ASCII.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
// Code 127 falls between the two tables, so its glyph stands alone.
constexpr char32_t kGlyph127 = 0x2302;

// Codes 128 to 255.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Code 0 counts as a control code here, so the CP437 terminal path turns it into '?'.
bool isControl(unsigned char code) { return code < 32 || code == 127; }

}  // namespace

char32_t toUnicode(unsigned char code) {
    if (code < 32) return kLowGlyphs[code];
    if (code == 127) return kGlyph127;
    // Codes 32 to 126 are their own Unicode values.
    if (code < 128) return code;
    return kHighGlyphs[code - 128];
}

std::optional<unsigned char> fromUnicode(char32_t character) {
    // Below 128 the character is its own code, control characters included, so '\n' gives 10, not
    // a glyph code.
    if (character < 128) return static_cast<unsigned char>(character);
    for (int code = 1; code < 256; ++code) {
        // Only codes that have a PC glyph are searched; the first code whose glyph matches is
        // returned, so U+263A gives 1.
        if ((code < 32 || code >= 127) && toUnicode(static_cast<unsigned char>(code)) == character) {
            return static_cast<unsigned char>(code);
        }
    }
    return std::nullopt;
}

std::size_t utf8Character(std::string_view bytes, char32_t& character) {
    if (bytes.empty()) return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // The lead byte gives the length: 0xC3 starts two bytes and 0xE2 three. Continuation bytes
    // (10xxxxxx) and 0xF8 to 0xFF give 0.
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || length > bytes.size()) return 0;
    // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[k]);
        if ((next & 0xC0) != 0x80) return 0;
        // For C3 A9: 0x03 shifted by 6 OR 0x29 gives 0xE9.
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms by length, so C0 80 decodes to 0, which is below 0x80, and returns 0.
    // Also rejects surrogates and values past U+10FFFF.
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    character = c;
    return length;
}

void appendUtf8(std::string& out, char32_t c) {
    auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+263A becomes E2 98 BA: 0x2 into the lead, then bits 6 to 11 (0x18) and bits 0 to 5
        // (0x3A), each with 0x80.
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

std::string terminalBytes(std::string_view text, bool utf8) {
    std::string out;
    // Every glyph in the tables lies below U+10000, so no code takes more than three UTF-8 bytes.
    out.reserve(utf8 ? text.size() * 3 : text.size());
    for (char byte : text) {
        auto code = static_cast<unsigned char>(byte);
        if (!utf8) {
            out.push_back(isControl(code) ? '?' : byte);
        } else if (code == 0) {
            // Code 0 maps to U+0000, which would reach the terminal as a NUL byte, so it becomes a
            // blank instead.
            out.push_back(' ');
        } else {
            appendUtf8(out, toUnicode(code));
        }
    }
    return out;
}

}  // namespace pzl::cp437
