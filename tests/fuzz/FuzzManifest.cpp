// The restore point's record on any bytes: damaged, or a point that names only plain
// game-file names and reads back as it was written.
#include <string_view>

#include "FuzzTarget.h"
#include "Journal.h"
#include "RestorePoints.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pzl::RestorePoint point = pzl::parseManifest(bytes, 7);
    if (!point.damage.empty()) return 0;
    for (const std::string& name : point.kept)
        if (!pzl::isPlainName(name)) __builtin_trap();
    for (const std::string& name : point.created)
        if (!pzl::isPlainName(name)) __builtin_trap();
    // A point of the first version has no sums and is written back as the second.
    if (point.sums.size() == point.kept.size() && !(pzl::parseManifest(pzl::manifestText(point), 7) == point))
        __builtin_trap();
    return 0;
}
