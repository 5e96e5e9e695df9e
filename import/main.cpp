#include "ImportTool.h"

int main() {
    return pzl::runInteractive("PZLIMPRT",
                               [](pzl::Console& c, const pzl::GameDir& d) { return pzl::ImportTool(c, d).run(); });
}
