#include "PuzzleEntryTool.h"

int main(int argc, char** argv) {
    return pzl::toolMain(
        argc, argv,
        {"PZLPUZZL", "Typing in regular and bonus puzzles, and editing the category names.\n", "PZLPUZZL(1)"},
        [](pzl::Console& console, const pzl::GameDir& dir) { return pzl::PuzzleEntryTool(console, dir).run(); });
}
