/*
 * Looks up every known game file and reports a name with several spellings, or two files that are
 * one.
 */
#include "GameFiles.h"

#include <vector>

namespace pzl {

std::optional<std::string> sharedGameFileProblem(const GameDir& dir) {
    std::vector<std::filesystem::path> files;
    try {
        for (std::string_view name : kGameFiles) files.push_back(dir.locate(name));
    } catch (const OperatorError& e) {
        return e.what();
    }
    return dir.sameFileProblem(files);
}

}  // namespace pzl
