#include "KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pzl {
namespace {

// A key as text: "S65" for a special key with code 65, "130" for a character, "P" before
// a key of a paste.
std::string show(const Key& key) {
    return (key.pasted ? "P" : "") + std::string(key.special ? "S" : "") + std::to_string(key.code);
}

// Every key in the bytes, with a quiet moment whenever the decoder waits for more.
std::vector<std::string> decodeAll(std::string_view bytes, bool utf8 = true) {
    KeyDecoder decoder(utf8);
    decoder.feed(bytes);
    std::vector<std::string> keys;
    while (!decoder.empty()) {
        auto key = decoder.next();
        if (!key) key = decoder.next(true);
        if (!key) break;  // the last bytes were the mark that ends a paste
        keys.push_back(show(*key));
    }
    return keys;
}

struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> keys;
};

TEST(KeyDecoderTest, TurnsBytesIntoKeys) {
    const std::vector<Case> cases = {
        {"cursor up", "\x1b[A", {"S65"}},
        {"F1 (xterm)", "\x1bOP", {"S80"}},
        {"F1 (Linux console)", "\x1b[[A", {"S65"}},
        {"F5", "\x1b[15~", {"S126"}},
        {"Ctrl and cursor right", "\x1b[1;5C", {"S67"}},
        {"Escape alone", "\x1b", {"27"}},
        {"Escape twice", "\x1b\x1b", {"27", "27"}},
        {"Alt and a letter", "\x1bx", {"S120"}},
        {"Escape, then Enter", "\x1b\r", {"27", "13"}},
        {"a sequence cut off by a control byte", "\x1b[1\r", {"S0", "13"}},
        {"a sequence cut off by silence", "\x1b[1", {"S0"}},
        {"CR", "\r", {"13"}},
        {"LF", "\n", {"13"}},
        {"DEL", "\x7f", {"127"}},
        {"Ctrl-H", "\b", {"8"}},
        {"letters around a key", "ab\x1b[Dc\r", {"97", "98", "S68", "99", "13"}},
        {"e acute", "\xC3\xA9", {"130"}},
        {"a box corner", "\xE2\x95\x94", {"201"}},
        {"euro sign: no CP437 form", "\xE2\x82\xAC", {"S0"}},
        {"musical note: the glyph of 13, not Enter", "\xE2\x99\xAA", {"S0"}},
        {"emoji", "\xF0\x9F\x98\x80", {"S0"}},
        {"UTF-8 cut off by a letter",
         "\xC3"
         "a",
         {"S0", "97"}},
        {"UTF-8 cut off by silence", "\xE2\x95", {"S0"}},
        {"stray continuation byte", "\xA9", {"S0"}},
        {"overlong slash", "\xE0\x80\xAF", {"S0"}},
        // The keypad in application mode is the keys it stands for; in numeric mode it
        // sends them plainly.
        {"keypad Enter", "\x1bOM", {"13"}},
        {"keypad digits", "\x1bOp\x1bOq\x1bOy", {"48", "49", "57"}},
        {"keypad point, comma and operators",
         "\x1bOn\x1bOk\x1bOl\x1bOm\x1bOj\x1bOo",
         {"46", "43", "44", "45", "42", "47"}},
        {"keypad in numeric mode", "7\r", {"55", "13"}},
        // A paste: every key between the marks is marked, the marks are no keys.
        {"a paste with a line end", "x\x1b[200~ab\rc\x1b[201~\r", {"120", "P97", "P98", "P13", "P99", "13"}},
        {"two pastes in a row", "\x1b[200~a\x1b[201~\x1b[200~b\x1b[201~", {"P97", "P98"}},
        {"an empty paste", "\x1b[200~\x1b[201~z", {"122"}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoderTest, OnACp437TerminalEachByteIsItsCode) {
    EXPECT_EQ(decodeAll("\x82\xC9", false), (std::vector<std::string>{"130", "201"}));
    EXPECT_EQ(decodeAll("\xC3\xA9", false), (std::vector<std::string>{"195", "169"}));
    EXPECT_EQ(decodeAll("\x1b[A\r", false), (std::vector<std::string>{"S65", "13"}));
}

TEST(KeyDecoderTest, WaitsForTheRestOfAKeyUntilTheKeyboardIsQuiet) {
    KeyDecoder decoder(true);
    decoder.feed("\x1b");
    EXPECT_FALSE(decoder.next());
    decoder.feed("[1");
    EXPECT_FALSE(decoder.next());
    decoder.feed("5~\xC3");
    EXPECT_EQ(show(*decoder.next()), "S126");
    EXPECT_FALSE(decoder.next());
    decoder.feed("\xA9");
    EXPECT_EQ(show(*decoder.next()), "130");
    EXPECT_TRUE(decoder.empty());

    decoder.feed("\x1b");
    EXPECT_FALSE(decoder.next());
    EXPECT_EQ(show(*decoder.next(true)), "27");
    EXPECT_FALSE(decoder.next(true));
}

}  // namespace
}  // namespace pzl
