#include "ImportTool.h"

int main(int argc, char** argv) {
    return pzl::toolMain(
        argc, argv, {"PZLIMPRT", "Importing a prepared text file of puzzles into a database.\n", "PZLIMPRT(1)"},
        [](pzl::Console& console, const pzl::GameDir& dir) { return pzl::ImportTool(console, dir).run(); });
}
