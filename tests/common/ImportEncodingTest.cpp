// The character set of import files: UTF-8 converted to code page 437 like typed text,
// anything else taken as code page 437.
#include <gtest/gtest.h>

#include "ImportEncoding.h"

namespace pzl {
namespace {

// Valid UTF-8 is converted to code page 437 and a leading byte-order mark is dropped. Bytes that
// are not valid UTF-8, such as an overlong form, a surrogate or a character cut off at the end,
// are kept byte for byte as code page 437.
TEST(ImportEncoding, Utf8IsConvertedAndOtherBytesStayAsTheyAre) {
    struct Case {
        const char* what;
        std::string bytes, text;
    };
    const Case cases[] = {
        {"ASCII", "PLAIN,Thing\r\n", "PLAIN,Thing\r\n"},
        {"byte-order mark", "\xEF\xBB\xBFPLAIN,Thing\r\n", "PLAIN,Thing\r\n"},
        {"UTF-8 beyond ASCII", "na\xC3\xAFve caf\xC3\xA9,\xCE\xB1lpha\r\n", "na\x8Bve caf\x82,\xE0lpha\r\n"},
        {"code page 437 already", "na\x8Bve caf\x82,Thing\r\n", "na\x8Bve caf\x82,Thing\r\n"},
        {"an overlong form is not UTF-8", "A\xC0\xAF,Thing\r\n", "A\xC0\xAF,Thing\r\n"},
        {"a surrogate is not UTF-8", "A\xED\xA0\x80,Thing\r\n", "A\xED\xA0\x80,Thing\r\n"},
        {"cut inside a character", "A\xC3", "A\xC3"},
    };
    // Every case here must come back as text, never as a refusal.
    for (const Case& c : cases) {
        auto text = importedText(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(text)) << c.what;
        EXPECT_EQ(std::get<std::string>(text), c.text) << c.what;
    }
}

// A UTF-8 character with no code page 437 form gives `UnconvertibleCharacter` with its 1-based
// line and its code point. This includes a character whose form would be a line-end code.
TEST(ImportEncoding, ACharacterWithNoCodePage437FormIsNamedWithItsLine) {
    struct Case {
        std::string bytes;
        int line;
        char32_t character;
    };
    const Case cases[] = {
        {"ONE,Thing\r\nTWO,Thing\r\n\xCF\x89MEGA,Thing\r\n", 3, U'\u03C9'},
        {"\xE2\x99\xAA NOTE,Thing\r\n", 1, U'\u266A'},  // its form is code 13, a line end
        {"\xEF\xBB\xBF\xF0\x9F\x98\x80,Thing", 1, U'\U0001F600'},
    };
    for (const Case& c : cases) {
        auto text = importedText(c.bytes);
        ASSERT_TRUE(std::holds_alternative<UnconvertibleCharacter>(text)) << c.bytes;
        EXPECT_EQ(std::get<UnconvertibleCharacter>(text).line, c.line);
        EXPECT_EQ(std::get<UnconvertibleCharacter>(text).character, c.character);
    }
}

// A file holding both valid UTF-8 and bytes that are not gives `MixedEncoding`. The line reported
// is that of the non-UTF-8 byte, whether it comes before or after the UTF-8. A byte-order mark
// alone is enough to count as UTF-8.
TEST(ImportEncoding, Utf8BesideBytesThatAreNotIsRefusedAtTheFirstSuchByte) {
    struct Case {
        std::string bytes;
        int line;
    };
    const Case cases[] = {
        {"CAF\xC3\x89,Thing\r\nNA\x8BVE,Thing\r\n", 2},               // UTF-8 first, then code page 437
        {"NA\x8BVE,Thing\r\nONE,Thing\r\nCAF\xC3\x89,Thing\r\n", 1},  // the other way round
        {"\xEF\xBB\xBFPLAIN,Thing\r\nNA\x8BVE,Thing\r\n", 2},         // a byte-order mark says UTF-8
    };
    for (const Case& c : cases) {
        auto text = importedText(c.bytes);
        ASSERT_TRUE(std::holds_alternative<MixedEncoding>(text)) << c.bytes;
        EXPECT_EQ(std::get<MixedEncoding>(text).line, c.line) << c.bytes;
    }
}

}  // namespace
}  // namespace pzl
