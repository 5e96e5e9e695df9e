/*
 * Sums file content by folding each byte into a 64-bit value, xor then multiply with unsigned
 * wraparound, counting the size alongside. It also packs a stat result into device, inode, size
 * and nanosecond mtime.
 */
#include "ContentSum.h"

namespace pzl {

ContentSum contentSum(std::string_view content) { return extendSum({0, 14695981039346656037ull}, content); }

// Because the state carries over, extendSum(contentSum(a), b) equals contentSum of a followed by
// b.
ContentSum extendSum(ContentSum sum, std::string_view more) {
    for (unsigned char c : more) {
        sum.checksum ^= c;
        sum.checksum *= 1099511628211ull;
    }
    sum.size += more.size();
    return sum;
}

FileIdentity identityOf(const struct stat& st) {
    // The mtime is seconds × 1000000000 plus nanoseconds, one integer for comparison.
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace pzl
