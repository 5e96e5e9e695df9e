// The game directory and its files. Names are matched without regard to case; every
// rewrite is atomic, so that a failed write leaves the old file whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Error.h"

namespace pzl {

class GameDir {
public:
    explicit GameDir(std::filesystem::path dir = ".");

    const std::filesystem::path& path() const { return dir_; }

    // The file the name designates: the exact name if it exists, else the one file whose
    // name differs only in case, else the name as spelt (for a file still to be made).
    // Throws OperatorError when several files match and none exactly.
    std::filesystem::path locate(std::string_view name) const;
    bool exists(std::string_view name) const;

    // The whole file. Throws OperatorError naming the file when it is missing or unreadable.
    std::string read(std::string_view name) const;
    // The whole file, or nothing when it does not exist. Throws when it exists but cannot be read.
    std::optional<std::string> readIfExists(std::string_view name) const;

    // Replaces the file with the content: a temporary file in the same directory is
    // written, flushed to disk and renamed over the target, keeping the target's actual
    // name and permissions. Throws OperatorError; the old file is then untouched.
    void replace(std::string_view name, std::string_view content) const;
    // Adds the content at the end, creating the file when it does not exist; atomic like replace.
    void append(std::string_view name, std::string_view content) const;
    // Deletes the file; a file that does not exist is not an error.
    void remove(std::string_view name) const;

private:
    std::filesystem::path dir_;
};

// A test seam: counts the writes, flushes, renames and deletions every GameDir makes, and makes
// the n-th from now fail as a full disk would, so that tests can stop a rewrite at every
// point. Never armed outside tests.
struct FileFaults {
    static void failAt(int n, int err = 28 /* ENOSPC */);
    static void clear();
    static int stepsSoFar();
};

// "cannot <action> <file> in <dir>: <reason>", the form of every file error message.
std::string fileErrorMessage(std::string_view action, const std::filesystem::path& file, int err);

}  // namespace pzl
