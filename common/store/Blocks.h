// Reading a file in blocks: the one loop by which the store sums, copies and streams a
// file whatever its size, with memory bounded by one block.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string_view>

#include "ContentSum.h"

namespace pzl {

inline constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// Hands the open file's content from `from` to its end to `take`, block after block,
// until `take` returns false. False (errno set by the read, or left to `take`) when a
// read failed or `take` stopped.
bool forEachBlock(int fd, const std::function<bool(std::string_view block)>& take, off_t from = 0);

// The size and checksum of the whole of an open file, read from its start in blocks.
// False (errno set) when it cannot be read.
bool sumOfOpenFile(int fd, ContentSum& sum);

}  // namespace pzl
