/*
 * Starts PZLINIT through toolMain, which gives InitTool the console and game directory.
 */
#include "InitTool.h"

int main(int argc, char** argv) {
    return pzl::toolMain(
        argc, argv, {"PZLINIT", "Initialising all game files and taking the first set.\n", "PZLINIT(1)"},
        [](pzl::Console& console, const pzl::GameDir& dir) { return pzl::InitTool(console, dir).run(); });
}
