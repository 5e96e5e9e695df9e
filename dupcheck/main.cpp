#include "DuplicateCheckTool.h"

int main(int argc, char** argv) {
    return pzl::toolMain(
        argc, argv, {"PZLDUPCK", "Finding and deleting duplicate puzzles in a database.\n", "PZLDUPCK(1)"},
        [](pzl::Console& console, const pzl::GameDir& dir) { return pzl::DuplicateCheckTool(console, dir).run(); });
}
