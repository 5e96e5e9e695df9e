// Turns the bytes a keyboard sends into keys. A function or cursor key arrives as an
// escape sequence (ESC [ A, ESC O P, ESC [ 1 5 ~) and becomes one special key; ESC
// with nothing after it is the Escape key, which only a quiet moment can tell apart
// from the start of a sequence. Enter is 13 whether the terminal sends CR or LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Console.h"

namespace pzl {

class KeyDecoder {
public:
    // With utf8 the bytes from 128 up form UTF-8 characters, converted to their code
    // page 437 code; without, each byte is a code page 437 code as it is.
    explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

    void feed(std::string_view bytes) { pending_.append(bytes); }
    bool empty() const { return pending_.empty(); }
    // True when the bytes held may be the start of a paste's mark: a terminal sends the
    // mark whole, but a slow line may part it, so it is waited for longer than a key.
    bool holdsPasteMark() const;

    // The next whole key, or nothing while the bytes held may still grow into a
    // longer one. Once the keyboard has been quiet for a moment, pass quiet: the bytes
    // held then make a key as they stand (a lone ESC is Escape).
    //
    // A special key's code is the last byte of its sequence. The keypad's keys in
    // application mode (ESC O M, ESC O p to ESC O y...) are the keys they stand for:
    // Enter, the digits, the operators. Between the marks of a bracketed paste
    // (ESC [ 200 ~ and ESC [ 201 ~) every key comes out marked as pasted; the marks
    // themselves are no keys. A character that code
    // page 437 cannot hold, a glyph of a control code (typing ♪ is not Enter) and a
    // broken UTF-8 sequence come out as a special key with code 0: they match no menu
    // key and line input refuses them.
    std::optional<Key> next(bool quiet = false);

private:
    struct Step {
        std::optional<Key> key;  // nothing: more bytes are needed
        size_t used = 0;
    };
    std::optional<Key> nextKey(bool quiet);
    Step decodeEscape(bool quiet) const;
    Step decodeUtf8(bool quiet) const;

    bool utf8_;
    bool pasting_ = false;  // between the terminal's start and end of paste marks
    std::string pending_;
};

}  // namespace pzl
