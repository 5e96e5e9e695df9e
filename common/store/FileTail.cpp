/*
 * Finds where a text file's data lies: after an optional UTF-8 byte-order mark and before the
 * first character-26 mark. It places added lines at the end of the data, so the mark and the bytes
 * after it stay where they were. withLinesAdded works on the whole content in memory.
 * putWithLinesAdded does the same while streaming the file in blocks, tracking the last data byte
 * to choose the line end.
 */
#include "FileTail.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "Blocks.h"
#include "FileSteps.h"

namespace pzl {

std::size_t dataStart(std::string_view content) {
    // Gives the mark's length, 3, when the content starts with it.
    return content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

std::size_t dataEnd(std::string_view content) {
    const auto mark = content.find(kEndOfFileMark);
    return mark == std::string_view::npos ? content.size() : mark;
}

namespace {

// What ends a last line that has no line end before lines are added after it.
std::string_view lineEndBefore(char last) { return last == '\n' ? "" : last == '\r' ? "\n" : "\r\n"; }

}  // namespace

std::string withLinesAdded(std::string_view content, std::string_view lines) {
    const std::size_t end = dataEnd(content);
    std::string result(content.substr(0, end));
    // Empty data gets no line end. Data ending "a\r" gets "\n", and data ending "a" gets "\r\n".
    if (!result.empty()) result += lineEndBefore(result.back());
    result += lines;
    result += content.substr(end);
    return result;
}

bool putWithLinesAdded(const std::filesystem::path& file, std::string_view lines,
                       const std::function<bool(std::string_view)>& put) {
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    // A missing file goes on as empty; any other open failure stops here.
    if (!fd && errno != ENOENT) return false;
    bool added = false;
    char last = '\n';  // the last data byte handed on: an empty file needs no line end
    const bool copied = !fd || forEachBlock(fd.get(), [&](std::string_view piece) {
        // Only the first mark is looked for; once the lines are added, later pieces pass through
        // whole.
        const std::size_t mark = added ? std::string_view::npos : piece.find(kEndOfFileMark);
        if (mark == std::string_view::npos) {
            if (!added) last = piece.back();
            return put(piece);
        }
        // A mark at the start of a piece keeps `last` from the previous piece.
        if (mark > 0) last = piece[mark - 1];
        added = true;
        return put(piece.substr(0, mark)) && put(lineEndBefore(last)) && put(lines) && put(piece.substr(mark));
    });
    // With no mark in the file, the lines go at the very end.
    return copied && (added || (put(lineEndBefore(last)) && put(lines)));
}

std::optional<int> lineOfDataAfterMark(std::string_view content) {
    const std::size_t end = dataEnd(content);
    // Without a mark, `end` is the content's size and the search finds nothing.
    if (content.find_first_not_of(kBlankAfterMark, end) == std::string_view::npos) return std::nullopt;
    return static_cast<int>(std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(end), '\n')) + 1;
}

std::string withTailKept(std::string_view newData, std::string_view current) {
    std::string result(newData);
    // Without a mark in `current`, the substring is empty and the new data stands alone.
    result += current.substr(dataEnd(current));
    return result;
}

}  // namespace pzl
