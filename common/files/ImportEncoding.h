// The character set of a file the operator brings in. Files are code page 437, as the
// game's are; a file that is valid UTF-8 and holds characters beyond ASCII (as a
// modern editor writes it) is converted to code page 437, as typed input is.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace pzl {

// A character the file holds that code page 437 has no form for.
struct UnconvertibleCharacter {
    int line;  // from 1
    char32_t character;
};

// A file that is neither: valid UTF-8 characters beyond ASCII beside bytes that are not
// UTF-8, so that no reading of it keeps both right.
struct MixedEncoding {
    int line;  // of the first byte that is not UTF-8, from 1
};

// The file's text in code page 437: a UTF-8 file converted (its byte-order mark dropped),
// a file with no UTF-8 character beyond ASCII as it is.
std::variant<std::string, UnconvertibleCharacter, MixedEncoding> importedText(std::string_view bytes);

}  // namespace pzl
