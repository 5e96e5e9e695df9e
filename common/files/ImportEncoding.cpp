#include "ImportEncoding.h"

#include <algorithm>
#include <optional>

#include "Cp437.h"

namespace pzl {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The code points of valid UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF), or nothing when the bytes are not UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = lead < 0x80             ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) return std::nullopt;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += static_cast<std::size_t>(length);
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
