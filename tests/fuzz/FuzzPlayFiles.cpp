// The score and hall-of-fame readers on any bytes; a hall-of-fame line written from
// what was read keeps its seven fields.
#include <cstdlib>
#include <string_view>

#include "FuzzTarget.h"
#include "PlayFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pzl::readScoreLines(bytes);
    pzl::readScoreLines(bytes, 5);
    for (const auto& entry : pzl::readHallOfFame(bytes)) {
        if (pzl::readHallOfFame(pzl::hallOfFameLine(entry)).size() != 1) std::abort();
    }
    pzl::readPuzzleLines(bytes);
    return 0;
}
