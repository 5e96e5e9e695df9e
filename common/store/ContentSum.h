// What the store checks a file by: a content's size and checksum, and a file's identity
// on disk.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pzl {

// A content's size and 64-bit FNV-1a checksum: cheap, and a torn or zero-filled content
// fails it. Not a secret: it finds accidents, not someone who means harm.
struct ContentSum {
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;

    bool operator==(const ContentSum&) const = default;
};
ContentSum contentSum(std::string_view content);
// The form the store's records write a sum in, "SIZE CHECKSUM" (the checksum as 16
// hexadecimal digits), and the reading of its two words; nothing when either is damaged.
std::string sumText(const ContentSum& sum);
std::optional<ContentSum> sumFromText(std::string_view size, std::string_view checksum);
// 16 hexadecimal digits.
std::string hexText(std::uint64_t value);

// The sum of a content followed by `more`: a content written in pieces is summed as it goes.
ContentSum extendSum(ContentSum sum, std::string_view more);

// Which file a name reached, and as it was then: the same device and inode is the same
// file; a changed size or modification time is a changed content.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const struct stat& st);

}  // namespace pzl
