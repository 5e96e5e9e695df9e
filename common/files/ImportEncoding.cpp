#include "ImportEncoding.h"

#include <algorithm>
#include <optional>

#include "Cp437.h"
#include "FileTail.h"

namespace pzl {
namespace {

// The bytes read as UTF-8: the characters, the line of the first byte that is not
// UTF-8 (passed over), and whether any character beyond ASCII is UTF-8.
struct Decoded {
    std::u32string characters;
    std::optional<int> badLine;
    bool beyondAscii = false;
};
Decoded decodeUtf8(std::string_view bytes) {
    Decoded decoded;
    int line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = cp437::utf8Character(bytes.substr(i), c);
        if (length == 0) {
            if (!decoded.badLine) decoded.badLine = line;
            ++i;
            continue;
        }
        decoded.beyondAscii = decoded.beyondAscii || length > 1;
        if (c == '\n') ++line;
        decoded.characters.push_back(c);
        i += length;
    }
    return decoded;
}

}  // namespace

std::variant<std::string, UnconvertibleCharacter, MixedEncoding> importedText(std::string_view bytes) {
    std::string_view body = bytes.substr(dataStart(bytes));
    const bool marked = body.size() < bytes.size();
    const bool beyondAscii = std::any_of(body.begin(), body.end(), [](char b) { return (b & 0x80) != 0; });
    // ASCII alone is the same in both; bytes that are not UTF-8 are code page 437, unless
    // UTF-8 characters stand beside them.
    if (!beyondAscii && !marked) return std::string(bytes);
    const Decoded decoded = decodeUtf8(body);
    if (decoded.badLine) {
        if (marked || decoded.beyondAscii) return MixedEncoding{*decoded.badLine};
        return std::string(bytes);
    }
    std::string text;
    text.reserve(decoded.characters.size());
    int line = 1;
    for (char32_t c : decoded.characters) {
        // A character whose code page 437 form is a control code (a PC glyph such as a
        // musical note, code 13) would become a line end: it has no form in data either.
        const auto code =
            c < 0x80 ? std::optional<unsigned char>(static_cast<unsigned char>(c)) : cp437::fromUnicode(c);
        if (!code || (c >= 0x80 && (*code < 32 || *code == 127))) return UnconvertibleCharacter{line, c};
        if (c == '\n') ++line;
        text.push_back(static_cast<char>(*code));
    }
    return text;
}

}  // namespace pzl
