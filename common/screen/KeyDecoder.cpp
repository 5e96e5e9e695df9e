#include "KeyDecoder.h"

#include "Cp437.h"

namespace pzl {
namespace {

constexpr Key special(int code) { return Key{code, true}; }
constexpr Key kRefused = special(0);

bool isPrintableAscii(unsigned char b) { return b >= 0x20 && b <= 0x7E; }
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The keypad in application mode: ESC O and a final byte for each key.
std::optional<Key> keypadKey(char final) {
    if (final == 'M') return Key{Key::kEnter};
    if (final >= 'p' && final <= 'y') return Key{'0' + (final - 'p')};
    constexpr std::string_view kFinals = "nklmjoX", kKeys = ".+,-*/=";
    if (auto at = kFinals.find(final); at != std::string_view::npos) return Key{static_cast<unsigned char>(kKeys[at])};
    return std::nullopt;
}

}  // namespace

namespace {

constexpr std::string_view kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~";

}  // namespace

bool KeyDecoder::holdsPasteMark() const {
    return !pending_.empty() && pending_.size() < kPasteStart.size() &&
           (kPasteStart.starts_with(pending_) || kPasteEnd.starts_with(pending_));
}

std::optional<Key> KeyDecoder::next(bool quiet) {
    while (pending_.starts_with(kPasteStart) || pending_.starts_with(kPasteEnd)) {
        pasting_ = pending_.starts_with(kPasteStart);
        pending_.erase(0, kPasteStart.size());
    }
    if (pending_.empty()) return std::nullopt;
    auto key = nextKey(quiet);
    if (key) key->pasted = pasting_;
    // Bytes cut short by silence during a paste: its end mark was lost, and the keys
    // after it are typed again.
    if (key && quiet && pasting_) pasting_ = false;
    return key;
}

std::optional<Key> KeyDecoder::nextKey(bool quiet) {
    auto first = static_cast<unsigned char>(pending_[0]);
    Step step;
    if (first == Key::kEscape) {
        step = decodeEscape(quiet);
    } else if (first == '\r' || first == '\n') {
        step = {Key{Key::kEnter}, 1};
    } else if (first < 0x80 || !utf8_) {
        step = {Key{first}, 1};
    } else {
        step = decodeUtf8(quiet);
    }
    if (!step.key) return std::nullopt;
    pending_.erase(0, step.used);
    return step.key;
}

// CSI (ESC [) and SS3 (ESC O) sequences: parameter and intermediate bytes, then one
// final byte. ESC with a printable character is Alt and that key, itself a special
// key as on the PC. ESC before a control byte or another ESC is the Escape key.
KeyDecoder::Step KeyDecoder::decodeEscape(bool quiet) const {
    const size_t size = pending_.size();
    if (size == 1) return quiet ? Step{Key{Key::kEscape}, 1} : Step{};
    auto second = static_cast<unsigned char>(pending_[1]);
    if (second != '[' && second != 'O') {
        return isPrintableAscii(second) ? Step{special(second), 2} : Step{Key{Key::kEscape}, 1};
    }
    size_t i = 2;
    // The Linux console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
    if (second == '[' && i < size && pending_[i] == '[') ++i;
    for (; i < size; ++i) {
        auto b = static_cast<unsigned char>(pending_[i]);
        if (b >= 0x40 && b <= 0x7E) {
            if (auto pad = second == 'O' ? keypadKey(static_cast<char>(b)) : std::nullopt) return {*pad, i + 1};
            return {special(b), i + 1};
        }
        // A byte that cannot belong to a sequence cuts it off and stands on its own.
        if (b < 0x20 || b > 0x3F) return {special(0), i};
    }
    return quiet ? Step{special(0), size} : Step{};
}

KeyDecoder::Step KeyDecoder::decodeUtf8(bool quiet) const {
    auto lead = static_cast<unsigned char>(pending_[0]);
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0) return {kRefused, 1};
    char32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if (i == pending_.size()) return quiet ? Step{kRefused, i} : Step{};
        auto b = static_cast<unsigned char>(pending_[i]);
        if (!isContinuation(b)) return {kRefused, i};
        c = (c << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    auto code = overlong ? std::nullopt : cp437::fromUnicode(c);
    if (!code || *code < 32 || *code == 127) return {kRefused, length};
    return {Key{*code}, length};
}

}  // namespace pzl
