// The control file and game configuration readers on any bytes: values or a clear error.
#include <string_view>

#include "FuzzTarget.h"
#include "Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        pzl::parseControlFile(bytes);
    } catch (const pzl::OperatorError&) {
    }
    try {
        auto config = pzl::parseGameConfig(bytes, "GAME.CFG");
        (void)(config.setSize() + config.scoreLineCount() + config.completionQuota());
    } catch (const pzl::OperatorError&) {
    }
    return 0;
}
