#include "ImportEncoding.h"

#include <algorithm>
#include <optional>

#include "Cp437.h"
#include "FileTail.h"

namespace pzl {
namespace {

// The code points of valid UTF-8, or nothing when the bytes are not UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = cp437::utf8Character(bytes.substr(i), c);
        if (length == 0) return std::nullopt;
        out.push_back(c);
        i += length;
    }
    return out;
}

}  // namespace

std::variant<std::string, UnconvertibleCharacter> importedText(std::string_view bytes) {
    std::string_view body = bytes;
    const bool marked = body.starts_with(kByteOrderMark);
    if (marked) body.remove_prefix(kByteOrderMark.size());
    const bool beyondAscii = std::any_of(body.begin(), body.end(), [](char b) { return (b & 0x80) != 0; });
    // ASCII alone is the same in both; bytes that are not UTF-8 are code page 437.
    auto decoded = beyondAscii || marked ? decodeUtf8(body) : std::nullopt;
    if (!decoded) return std::string(bytes);
    std::string text;
    text.reserve(decoded->size());
    int line = 1;
    for (char32_t c : *decoded) {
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
