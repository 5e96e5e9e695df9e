#include "RecycleTool.h"

int main() {
    return pzl::runInteractive("PZLRECYC", [](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::RecycleTool(console, dir).run();
    });
}
