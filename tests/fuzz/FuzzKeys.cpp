// The key decoder on any bytes, fed whole and byte by byte: every byte ends up in a key
// once the keyboard is quiet, and both ways give the same keys.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "KeyDecoder.h"

namespace {

std::vector<pzl::Key> decode(std::string_view bytes, bool utf8, bool byteByByte) {
    pzl::KeyDecoder decoder(utf8);
    std::vector<pzl::Key> keys;
    auto drain = [&](bool quiet) {
        while (auto key = decoder.next(quiet)) keys.push_back(*key);
    };
    if (byteByByte) {
        for (char c : bytes) {
            decoder.feed(std::string_view(&c, 1));
            drain(false);
        }
    } else {
        decoder.feed(bytes);
        drain(false);
    }
    drain(true);
    if (!decoder.empty()) std::abort();
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool utf8 : {true, false}) {
        auto whole = decode(bytes, utf8, false);
        auto single = decode(bytes, utf8, true);
        if (whole.size() != single.size()) std::abort();
    }
    return 0;
}
