// The edges of a text file's data. Older editors end a file with character 26; nothing
// after that mark is read, but it is the operator's and is never dropped: additions go
// before it, and a rewrite puts back whatever follows it. Newer ones may begin it with
// a byte-order mark, which is passed over.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pzl {

inline constexpr char kEndOfFileMark = 26;
// What may follow the mark without being data a reader would never see.
inline constexpr std::string_view kBlankAfterMark(" \r\n\x1a", 4);

// A UTF-8 byte-order mark, which some editors put at the head of a text file. It is no
// part of the data: every reader passes over it, and no writer puts it back.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Where the data starts: after a byte-order mark at the head, or at the head.
std::size_t dataStart(std::string_view content);
// Where the data ends: at the first end-of-file mark, or at the end of the content.
std::size_t dataEnd(std::string_view content);
// The content with lines added at the end of its data: after its last line, which is
// ended first when it has no line end, and before a mark and what follows it.
std::string withLinesAdded(std::string_view content, std::string_view lines);
// withLinesAdded for a file of any size, in pieces: the file's content is read in
// blocks and handed to `put` with the lines added where withLinesAdded adds them. A
// missing file counts as empty. False (errno set) when reading or `put` failed.
bool putWithLinesAdded(const std::filesystem::path& file, std::string_view lines,
                       const std::function<bool(std::string_view)>& put);
// The line (from 1) of the end-of-file mark when data follows it (anything but blanks,
// line ends and further marks), data that a reader would never see; nothing otherwise.
std::optional<int> lineOfDataAfterMark(std::string_view content);
// New data for a file, followed by the mark and whatever follows it in the file's
// current content.
std::string withTailKept(std::string_view newData, std::string_view current);

}  // namespace pzl
