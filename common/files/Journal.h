// The intent record of a transaction: which staged file becomes which game file, and
// which files go, with a checksum of every staged content and of the record itself, so
// that recovery can tell a complete record from a torn one and a staged file that was
// made durable from one that was not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pzl {

// The names under which a transaction keeps its files in the game directory until they
// take their place. They begin with a full stop and never match a name of the game.
inline constexpr std::string_view kJournalPrefix = ".pzljournal.";
inline constexpr std::string_view kStagePrefix = ".pzlstage.";

struct JournalEntry {
    enum class Kind {
        Put,      // a staged file takes the target's place
        Delete,   // the target file goes
        Publish,  // a staged restore point (a folder) takes its name
        Prune,    // an old restore point (a folder) goes
    };
    Kind kind = Kind::Put;
    std::filesystem::path staged;  // Put and Publish
    std::filesystem::path target;
    std::uint64_t size = 0;      // Put only: of the staged content
    std::uint64_t checksum = 0;  // Put only: contentChecksum of the staged content

    bool operator==(const JournalEntry&) const = default;
};

struct Journal {
    std::string operation;  // as the operator knows it: "set rotation", "import"
    std::vector<JournalEntry> entries;

    bool operator==(const Journal&) const = default;
};

// 64-bit FNV-1a: cheap, and a torn or zero-filled content fails it.
std::uint64_t contentChecksum(std::string_view content);

// Paths in the game directory are recorded by their names alone, so that the record
// holds wherever the directory is reached from; others by their full paths.
std::string encodeJournal(const Journal& journal, const std::filesystem::path& gameDir);
// The record, or nothing when it is torn, damaged or not a journal at all.
std::optional<Journal> decodeJournal(std::string_view text, const std::filesystem::path& gameDir);

}  // namespace pzl
