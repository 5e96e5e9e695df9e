/*
 * Starts PZLRECYC through toolMain, which gives RecycleTool the console and game directory for its
 * menu.
 */
#include "RecycleTool.h"

int main(int argc, char** argv) {
    return pzl::toolMain(
        argc, argv, {"PZLRECYC", "Putting played puzzles back into the databases.\n", "PZLRECYC(1)"},
        [](pzl::Console& console, const pzl::GameDir& dir) { return pzl::RecycleTool(console, dir).run(); });
}
