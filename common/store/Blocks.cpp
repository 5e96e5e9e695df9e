/*
 * Reads an open file by position in fixed blocks and hands each one to a callback; the whole-file
 * checksum is that same loop, extending a running sum that starts from the empty content.
 */
#include "Blocks.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace pzl {

bool forEachBlock(int fd, const std::function<bool(std::string_view)>& take, off_t from) {
    std::string block(kBlockSize, '\0');
    for (off_t at = from;;) {
        const ssize_t n = ::pread(fd, block.data(), block.size(), at);
        // An interrupted read is simply tried again at the same offset, since pread does not move
        // the file position.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!take(std::string_view(block.data(), static_cast<std::size_t>(n)))) return false;
        at += n;
    }
}

bool sumOfOpenFile(int fd, ContentSum& sum) {
    sum = contentSum("");
    return forEachBlock(fd, [&sum](std::string_view block) {
        sum = extendSum(sum, block);
        return true;
    });
}

}  // namespace pzl
