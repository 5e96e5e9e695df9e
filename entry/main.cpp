#include "PuzzleEntryTool.h"

int main() {
    return pzl::runInteractive("PZLPUZZL", [](pzl::Console& console, const pzl::GameDir& dir) {
        return pzl::PuzzleEntryTool(console, dir).run();
    });
}
