/*
 * Checks the CP437 table from both sides. Every byte maps to a glyph and back. Every printable
 * glyph, typed as UTF-8, decodes to its own code. Characters outside the page have no code.
 * terminalBytes never emits a control byte, whether it writes UTF-8 or raw CP437.
 */
#include "Cp437.h"

#include <gtest/gtest.h>

#include <string>

#include "KeyDecoder.h"

namespace pzl {
namespace {

std::string utf8Of(unsigned char code) {
    std::string out;
    cp437::appendUtf8(out, cp437::toUnicode(code));
    return out;
}

TEST(Cp437Test, ShowsTheFrameCharactersAndOtherGlyphs) {
    const std::pair<int, const char*> glyphs[] = {
        {201, "╔"}, {187, "╗"}, {200, "╚"}, {188, "╝"}, {205, "═"},      {186, "║"}, {203, "╦"},
        {202, "╩"}, {204, "╠"}, {185, "╣"}, {1, "☺"},   {13, "♪"},       {27, "←"},  {127, "⌂"},
        {130, "é"}, {128, "Ç"}, {158, "₧"}, {225, "ß"}, {255, "\u00A0"}, {'A', "A"},
    };
    // Streaming the code names the failing entry.
    for (auto [code, glyph] : glyphs) EXPECT_EQ(utf8Of(static_cast<unsigned char>(code)), glyph) << code;
}

TEST(Cp437Test, EveryCodeComesBackFromItsGlyph) {
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<unsigned char>(code);
        EXPECT_EQ(cp437::fromUnicode(cp437::toUnicode(c)), c) << code;
        // Typed on a UTF-8 keyboard, a printable glyph gives its code back.
        if (code < 32 || code == 127) continue;
        // A fresh decoder for each code keeps bytes left from one glyph from leaking into the
        // next.
        KeyDecoder decoder(true);
        decoder.feed(utf8Of(c));
        auto key = decoder.next();
        ASSERT_TRUE(key) << code;
        EXPECT_EQ(key->code, code);
        EXPECT_FALSE(key->special) << code;
        // Empty afterwards shows that the glyph's bytes made exactly one key.
        EXPECT_TRUE(decoder.empty()) << code;
    }
}

TEST(Cp437Test, CharactersOutsideTheCodePageHaveNoCode) {
    EXPECT_FALSE(cp437::fromUnicode(U'€'));
    EXPECT_FALSE(cp437::fromUnicode(U'ő'));
    EXPECT_FALSE(cp437::fromUnicode(0x1F600));
    // The control code point itself also maps back, not only its glyph.
    EXPECT_EQ(cp437::fromUnicode(U'\x01'), 1);
}

TEST(Cp437Test, SendsNoControlByteToTheTerminal) {
    // In UTF-8 mode, codes 1, 0xC9 and 27 become their glyphs and byte 0 becomes a space.
    EXPECT_EQ(cp437::terminalBytes(std::string("\x01"
                                               "A\xC9\x1b\x00",
                                               5),
                                   true),
              "☺A╔← ");
    // In CP437 mode, 0xC9 passes through raw and each control byte becomes '?'.
    EXPECT_EQ(cp437::terminalBytes(std::string("\x01"
                                               "A\xC9\x1b\x00",
                                               5),
                                   false),
              "?A\xC9??");

    std::string all;
    for (int code = 0; code < 256; ++code) all.push_back(static_cast<char>(code));
    for (bool utf8 : {true, false}) {
        for (unsigned char b : cp437::terminalBytes(all, utf8)) {
            // Checked per byte, so every byte of a multibyte UTF-8 glyph must also avoid the
            // control range.
            EXPECT_TRUE(b >= 32 && b != 127) << "byte " << int(b) << (utf8 ? " (UTF-8)" : " (CP437)");
        }
    }
}

}  // namespace
}  // namespace pzl
