// What the parts of the restore points share inside the store: the folder, the checks
// it must pass, and the reading of a kept file. Not for use outside the store.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "GameDir.h"
#include "RestorePoints.h"

namespace pzl {

// The id a folder's name gives, or nothing when it is no point's name.
std::optional<std::uint64_t> pointId(std::string_view name);
// The game directory's own status: whose it is.
struct stat gameDirStatus(const GameDir& dir);
std::filesystem::path restoreFolder(const GameDir& dir);
// Throws OperatorError (with no ending: the caller says what is true) when the folder of
// the restore points is not the suite's.
void refuseUntrustedRestoreFolder(const GameDir& dir, const struct stat& owner);
// The kept file as the point in `folder` holds it: a regular file of its own with the
// recorded size and checksum. The content, or nothing with `problem` saying what is wrong.
std::optional<std::string> keptContent(const std::filesystem::path& folder, const RestorePoint& point,
                                       const std::string& name, std::string& problem);

}  // namespace pzl
