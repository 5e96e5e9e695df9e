// Every file of a game directory with its bytes, to show that a refused operation
// changed nothing: compare the snapshot taken before with the one taken after. The
// folder of the restore points is no game data and is left out; the restore tests look
// at it on their own (restorePointsSnapshot).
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
        if (entry.path().filename() == ".pzlrestore") continue;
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

// Every file of the restore points' folder, by its path inside it ("1/TIRZO.DAT"), with
// its bytes; the time in a manifest is left out, so that two runs of one operation
// compare equal.
inline std::map<std::string, std::string> restorePointsSnapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    const std::filesystem::path folder = dir / ".pzlrestore";
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).string();
        if (it->is_directory()) {
            files[name + "/"] = {};
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (auto when = bytes.find("\nwhen "); when != std::string::npos)
            bytes.erase(when + 1, bytes.find('\n', when + 1) - when);
        files[name] = bytes;
    }
    return files;
}

}  // namespace pzl::test
