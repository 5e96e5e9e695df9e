/*
 * PZLCHANG's entry: toolMain gets the arguments, the name and help text, and a callback that runs
 * a RotationTool.
 */
#include "RotationTool.h"

int main(int argc, char** argv) {
    return pzl::toolMain(
        argc, argv,
        {"PZLCHANG", "The set rotation by hand: ends the playing period and puts the next\npuzzles in play.\n",
         "PZLCHANG(1)"},
        [](pzl::Console& console, const pzl::GameDir& dir) { return pzl::RotationTool(console, dir).run(); });
}
