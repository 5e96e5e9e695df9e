// The status report written out: plain lines for a person, one JSON object for a
// program. Both escape every control character; the JSON is valid UTF-8 whatever the
// bytes of a path or a log line.
#include <cstdio>

#include "Cp437.h"
#include "Json.h"
#include "Printable.h"
#include "StatusReport.h"

namespace pzl {
namespace {

using State = FileStatus::State;

// The file name is padded or cut to 14 columns, and the count is right-aligned in the 7 columns
// after it.
constexpr std::size_t kFileColumn = 14;
constexpr std::size_t kCountColumn = 7;

// The count column: a word for a missing or unreadable file, '>' and the limit when over it (limit
// 500 gives ">500"), else the count, 0 when none is known.
std::string countText(const FileStatus& file) {
    switch (file.state) {
        case State::Missing: return "missing";
        case State::Unreadable: return "error";
        case State::OverLimit: return ">" + std::to_string(file.limit);
        case State::Present: break;
    }
    return std::to_string(file.count.value_or(0));
}

void writeRow(std::ostream& out, const FileStatus& file) {
    std::string line = file.file;
    line.resize(kFileColumn, ' ');
    const std::string count = countText(file);
    // For TIRZO.DAT with 42, the name gets 5 blanks to reach 14 and the count 5 blanks before
    // "42". A count of 7 or more characters gets no padding and pushes the note to the right.
    if (count.size() < kCountColumn) line.append(kCountColumn - count.size(), ' ');
    line += count;
    if (!file.note.empty()) line += "  " + file.note;
    // The row is escaped as a whole, after padding, so the widths are counted in the bytes of the
    // unescaped text.
    out << controlsEscaped(line) << '\n';
}

// A line of PZLMAINT.ERR, which holds code page 437 text: as it is when it is UTF-8
// already (ASCII, or written by a newer program), else each byte read as code page 437.
std::string logLineText(std::string_view line) {
    // Each UTF-8 character is checked in turn. The first byte that does not start a valid one
    // (length 0) sends the whole line, from its start, through code page 437, so a line is never
    // half converted.
    for (std::string_view rest = line; !rest.empty();) {
        char32_t c = 0;
        const std::size_t length = cp437::utf8Character(rest, c);
        if (length == 0) {
            std::string converted;
            for (char byte : line) cp437::appendUtf8(converted, cp437::toUnicode(static_cast<unsigned char>(byte)));
            return converted;
        }
        rest.remove_prefix(length);
    }
    return std::string(line);
}

// The name is returned already quoted, ready to be written as JSON text.
std::string jsonState(State state) {
    switch (state) {
        case State::Missing: return "\"missing\"";
        case State::Unreadable: return "\"unreadable\"";
        case State::OverLimit: return "\"overLimit\"";
        case State::Present: break;
    }
    return "\"present\"";
}

}  // namespace

// The lines come in this order: the directory, the configuration with set size and quota, the last
// change, the last rotation, a blank line, one row per file, the log lines indented two blanks,
// then one "To do:" line per reason.
void writeStatusText(const GameStatus& status, std::ostream& out) {
    out << "PZLEVENT status of the game in " << controlsEscaped(status.directory) << '\n'
        << controlsEscaped(status.configuration) << ": set size " << status.setSize << ", completion quota "
        << status.completionQuota << '\n'
        << "Last change: "
        << controlsEscaped(status.lastChange ? "restore point " + restorePointLine(*status.lastChange, 0)
                                             : "none kept (see PZLMAINT --restore-points)")
        << '\n'
        << "Last rotation: "
        << controlsEscaped(status.lastRotation ? status.lastRotation->when + " by " + status.lastRotation->program +
                                                     " (restore point " + std::to_string(status.lastRotation->id) + ")"
                                               : "none among the restore points kept")
        << "\n\n";
    for (const FileStatus& file : status.files) writeRow(out, file);
    for (const std::string& line : status.log) out << "  " << controlsEscaped(line) << '\n';
    for (const std::string& reason : status.mustAct) out << "To do: " << controlsEscaped(reason) << '\n';
}

// Keys come in a fixed order. "held" is null or an object with "since", and a file without a count
// gets null. Only here does each log line go through logLineText, so the JSON stays valid UTF-8
// while the text report prints the bytes escaped as they are.
void writeStatusJson(const GameStatus& status, std::ostream& out) {
    out << "{\"directory\":" << jsonString(status.directory)
        << ",\"configuration\":" << jsonString(status.configuration) << ",\"setSize\":" << status.setSize
        << ",\"completionQuota\":" << status.completionQuota << ",\"due\":" << (status.due ? "true" : "false")
        << ",\"held\":" << (status.heldSince ? "{\"since\":" + jsonTime(*status.heldSince) + "}" : "null")
        << ",\"lastChange\":" << jsonPoint(status.lastChange) << ",\"lastRotation\":" << jsonPoint(status.lastRotation)
        << ",\"files\":[";
    for (std::size_t i = 0; i < status.files.size(); ++i) {
        const FileStatus& file = status.files[i];
        // A comma goes before every file object but the first.
        out << (i ? "," : "") << "{\"file\":" << jsonString(file.file) << ",\"state\":" << jsonState(file.state)
            << ",\"count\":" << (file.count ? std::to_string(*file.count) : "null")
            << ",\"note\":" << jsonString(file.note) << "}";
    }
    std::vector<std::string> log;
    for (const std::string& line : status.log) log.push_back(logLineText(line));
    out << "],\"log\":" << jsonList(log) << ",\"mustAct\":" << jsonList(status.mustAct) << "}\n";
}

}  // namespace pzl
