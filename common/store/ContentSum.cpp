/*
 * Computes a 64-bit FNV-1a sum incrementally, writes and reads its text form, and takes a file's
 * identity from its stat record; contentSum is extendSum started from size zero and the FNV offset
 * basis.
 */
#include "ContentSum.h"

#include <cstdio>

#include "WholeNumber.h"

namespace pzl {

ContentSum contentSum(std::string_view content) { return extendSum({0, 14695981039346656037ull}, content); }

ContentSum extendSum(ContentSum sum, std::string_view more) {
    for (unsigned char c : more) {
        // FNV-1a order: each byte is XORed in before the multiply by the prime, and swapping the
        // two steps gives a different sum.
        sum.checksum ^= c;
        sum.checksum *= 1099511628211ull;
    }
    sum.size += more.size();
    return sum;
}

std::string hexText(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string sumText(const ContentSum& sum) { return std::to_string(sum.size) + " " + hexText(sum.checksum); }

std::optional<ContentSum> sumFromText(std::string_view size, std::string_view checksum) {
    const auto s = wholeNumber<std::uint64_t>(size);
    // Only a word of exactly 16 digits is read, the width hexText writes; any other length gives
    // nothing.
    const auto c = checksum.size() == 16 ? wholeNumber<std::uint64_t>(checksum, 16) : std::nullopt;
    if (!s || !c) return std::nullopt;
    return ContentSum{*s, *c};
}

FileIdentity identityOf(const struct stat& st) {
    // The modification time becomes one count of nanoseconds, so equality compares seconds and
    // nanoseconds together.
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace pzl
