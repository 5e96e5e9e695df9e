#include "InitTool.h"

int main() {
    return pzl::runInteractive(
        "PZLINIT", [](pzl::Console& console, const pzl::GameDir& dir) { return pzl::InitTool(console, dir).run(); });
}
