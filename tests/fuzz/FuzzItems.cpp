// The item reader on any bytes, in both blank-line modes; every item that can be
// encoded must read back as itself.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "ItemReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (auto mode : {pzl::BlankLines::AreItems, pzl::BlankLines::AreSkipped}) {
        pzl::ItemReader reader(bytes, mode);
        std::size_t items = 0;
        while (auto item = reader.next()) {
            if (++items > size + 1) std::abort();  // every item but an empty last one consumes input
            if (auto encoded = pzl::encodeItem(*item)) {
                const std::string line = *encoded + ",\r\n";
                pzl::ItemReader again(line);
                if (again.next() != *item) std::abort();
            }
        }
    }
    return 0;
}
