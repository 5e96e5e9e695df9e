// Every file of a game directory with its bytes, to show that a refused operation
// changed nothing: compare the snapshot taken before with the one taken after.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace pzl::test {

inline std::map<std::string, std::string> dirSnapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // A folder among the files has no bytes to compare; its name is kept.
        if (entry.is_directory()) {
            files[entry.path().filename().string() + "/"] = {};
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    return files;
}

}  // namespace pzl::test
