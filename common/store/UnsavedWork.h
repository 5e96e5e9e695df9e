// What a change that may not be committed keeps of the operator's work: each new
// content in a file of its own beside the game files, so that nothing typed is lost.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameDir.h"

namespace pzl {

// Writes each new content of the change as "<NAME>.unsaved-YYYYMMDD-HHMMSS" in the game
// directory (never over a file that exists) and returns the sentence that names them,
// or says why they could not be kept. Deletions keep nothing.
std::string keepUnsavedWork(const GameDir& dir, const std::vector<std::filesystem::path>& order,
                            const std::map<std::filesystem::path, std::optional<std::string>>& changes);

// Copies the old file a late write went into (still open as `fd`) to
// "<NAME>.late-YYYYMMDD-HHMMSS" in the game directory and returns the sentence that
// names it, or says why it could not be kept.
std::string keepLateWrite(const GameDir& dir, const std::string& name, int fd);

}  // namespace pzl
