// Code page 437, the character set of the programs' text and files, and its meeting
// point with Unicode: the glyph each of the 256 codes shows, the code a Unicode
// character has (if any), and the bytes sent to a terminal for a CP437 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pzl::cp437 {

// The glyph of a code. Codes 1 to 31 and 127 are their PC glyphs (1 is U+263A);
// code 0 is U+0000.
char32_t toUnicode(unsigned char code);
// The code of a Unicode character: ASCII is itself, every glyph above maps back to
// its code; nothing when code page 437 cannot show it.
std::optional<unsigned char> fromUnicode(char32_t character);

void appendUtf8(std::string& out, char32_t character);
// The length of the valid UTF-8 character at the start of the bytes (no overlong form,
// no surrogate, nothing past U+10FFFF), with the character in `character`; 0 when the
// bytes do not begin with one.
std::size_t utf8Character(std::string_view bytes, char32_t& character);

// The bytes that show a CP437 text on a terminal. On a UTF-8 terminal every code
// becomes its glyph (code 0 a blank); on a CP437 terminal the bytes go as they are,
// except control codes, which become '?'. Either way no control byte reaches the
// terminal, so data can never move the cursor or change the terminal's state.
std::string terminalBytes(std::string_view text, bool utf8);

}  // namespace pzl::cp437
