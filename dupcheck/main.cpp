#include "DuplicateCheckTool.h"

int main() {
    return pzl::runInteractive(
        "PZLDUPCK", [](pzl::Console& c, const pzl::GameDir& d) { return pzl::DuplicateCheckTool(c, d).run(); });
}
