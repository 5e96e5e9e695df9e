// What the open transaction has staged, shared by the GameDir that stages it and the
// Transaction that commits it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameDir.h"

namespace pzl {

// What a commit does when a file the operation read has changed since: keep the
// operator's work in named files and refuse, or refuse only, for an operation that
// will be computed again from fresh reads.
enum class OnChange { KeepWork, Recompute };

struct GameDir::Staging {
    bool open = false;
    bool keepsRestorePoint = true;
    OnChange onChange = OnChange::KeepWork;
    std::string operation;
    std::vector<std::filesystem::path> order;  // the files changed, in the order first staged
    std::map<std::filesystem::path, std::optional<std::string>> changes;  // nothing: deleted
    // Lines to add to a file's content as it is on disk, never read into memory: the
    // commit copies the file into its staged file in blocks. A read of such a file in
    // the transaction turns it into a change of `changes`.
    std::map<std::filesystem::path, std::string> appended;
};

}  // namespace pzl
