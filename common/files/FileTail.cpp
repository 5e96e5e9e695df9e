/*
 * Edits game text around its end-of-file mark. Data lies before the mark, and the mark and
 * everything after it form a tail that each rewrite carries over unchanged.
 */
#include "FileTail.h"

#include <algorithm>

namespace pzl {

std::size_t dataEnd(std::string_view content) {
    const auto mark = content.find(kEndOfFileMark);
    return mark == std::string_view::npos ? content.size() : mark;
}

std::string withLinesAdded(std::string_view content, std::string_view lines) {
    const std::size_t end = dataEnd(content);
    std::string result(content.substr(0, end));
    // A last line left open is closed with CRLF, so "A\r" plus "B\r\n" gives "A\r\nB\r\n"; empty
    // data gets the lines as they are.
    if (!result.empty() && result.back() != '\n') result += result.back() == '\r' ? "\n" : "\r\n";
    result += lines;
    result += content.substr(end);
    return result;
}

std::optional<int> lineOfDataAfterMark(std::string_view content) {
    const std::size_t end = dataEnd(content);
    // Anything after the mark other than blanks, CR, LF and 0x1A counts as data.
    if (content.find_first_not_of(std::string_view(" \r\n\x1a", 4), end) == std::string_view::npos) return std::nullopt;
    // The line of the mark, from 1: "a\r\nb\r\n" before the mark gives 3.
    return static_cast<int>(std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(end), '\n')) + 1;
}

std::string withTailKept(std::string_view newData, std::string_view current) {
    std::string result(newData);
    // With no mark in the current file, nothing is added to the new data.
    result += current.substr(dataEnd(current));
    return result;
}

}  // namespace pzl
