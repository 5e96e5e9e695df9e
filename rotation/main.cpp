#include "RotationTool.h"

int main() {
    return pzl::runInteractive("PZLCHANG", [](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::RotationTool(console, dir).run();
    });
}
