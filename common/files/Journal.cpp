/*
 * Writes a transaction journal as lines of blank-separated words and parses it back. encodeJournal
 * writes the heading, one operation line and one line per entry, with fields escaped so that each
 * is a single word. It ends with an end line that holds the FNV-1a checksum of everything before
 * it. decodeJournal first checks the heading, the final newline and that seal, then reads each
 * line by its keyword and word count, and refuses the whole record on any line it does not know.
 * Paths within the game directory are written relative to it and joined to gameDir again on
 * reading.
 */
#include "Journal.h"

#include <charconv>
#include <cstdio>

namespace pzl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeading = "PZL-JOURNAL 1\n";

// Blanks, line ends, control bytes and '%' are written as %XX, so that a field is one word.
std::string escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // Escaping '%' keeps the encoding reversible, and escaping every byte up to blank keeps
        // separators and line ends out of fields: "a b" becomes "a%20b".
        if (c <= ' ' || c == '%' || c == 0x7f) {
            char code[4];
            // c is at most 0x7f here, so two hex digits, '%' and the terminator fit the four
            // bytes.
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // A '%' needs two characters after it; a field ending in "%4" is refused.
        if (i + 3 > text.size()) return std::nullopt;
        auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // The end check refuses a partial parse, such as "%4G", where only one hex digit is read.
        if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

std::string hex(std::uint64_t value) {
    char text[17];
    // There are always 16 lowercase hex digits, which number<std::uint64_t>(…, 16) reads back; the
    // 17th byte holds the terminator.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

template <typename Number>
std::optional<Number> number(std::string_view text, int base) {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Empty text and trailing characters, such as "12x", are refused, so each field must be wholly
    // a number.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Relative to the game directory when inside it.
std::string recordedPath(const fs::path& path, const fs::path& gameDir) {
    const fs::path inside = path.lexically_relative(gameDir);
    // lexically_relative gives an empty path when no relative form exists and a path starting with
    // ".." outside gameDir. With gameDir /g, /g/a is written as "a" and /h/a keeps its full path.
    const bool within = !inside.empty() && *inside.begin() != "..";
    return escaped(within ? inside.string() : path.string());
}

std::optional<fs::path> pathFrom(std::string_view field, const fs::path& gameDir) {
    auto text = unescaped(field);
    // An empty field is refused so that it cannot resolve to gameDir itself.
    if (!text || text->empty()) return std::nullopt;
    fs::path path(*text);
    // Relative records join the gameDir given now, which reverses what recordedPath stripped.
    return path.is_absolute() ? path : gameDir / path;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    while (!line.empty()) {
        // Splitting happens at every single blank, so two blanks in a row give an empty word.
        auto blank = line.find(' ');
        out.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return out;
}

}  // namespace

std::uint64_t contentChecksum(std::string_view content) {
    // These are the 64-bit FNV-1a offset basis and prime; each byte is XORed in before the
    // multiply.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : content) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string encodeJournal(const Journal& journal, const fs::path& gameDir) {
    std::string text(kHeading);
    text += "operation " + escaped(journal.operation) + "\n";
    for (const JournalEntry& entry : journal.entries) {
        switch (entry.kind) {
            case JournalEntry::Kind::Put:
                text += "put " + recordedPath(entry.staged, gameDir) + " " + recordedPath(entry.target, gameDir) + " " +
                        std::to_string(entry.size) + " " + hex(entry.checksum) + "\n";
                break;
            case JournalEntry::Kind::Delete: text += "delete " + recordedPath(entry.target, gameDir) + "\n"; break;
            case JournalEntry::Kind::Publish:
                text +=
                    "publish " + recordedPath(entry.staged, gameDir) + " " + recordedPath(entry.target, gameDir) + "\n";
                break;
            case JournalEntry::Kind::Prune: text += "prune " + recordedPath(entry.target, gameDir) + "\n"; break;
        }
    }
    // The seal covers the heading, the operation and every entry line, so a changed or missing
    // byte before it fails the check on reading.
    text += "end " + hex(contentChecksum(text)) + "\n";
    return text;
}

std::optional<Journal> decodeJournal(std::string_view text, const fs::path& gameDir) {
    // The last line seals everything before it.
    if (text.size() < kHeading.size() || text.substr(0, kHeading.size()) != kHeading || text.back() != '\n')
        return std::nullopt;
    // Searching from size()-2 passes over the final newline, so sealStart is the start of the last
    // line. A text that is only the heading gives 0, and that line is then refused as a seal.
    const auto sealStart = text.rfind('\n', text.size() - 2) + 1;
    const auto seal = words(text.substr(sealStart, text.size() - sealStart - 1));
    if (seal.size() != 2 || seal[0] != "end") return std::nullopt;
    const auto sealed = number<std::uint64_t>(seal[1], 16);
    if (!sealed || *sealed != contentChecksum(text.substr(0, sealStart))) return std::nullopt;

    Journal journal;
    std::string_view body = text.substr(kHeading.size(), sealStart - kHeading.size());
    bool named = false;
    while (!body.empty()) {
        // The body stops just after the newline before the seal, so each of its lines ends in '\n'
        // and end is never npos here.
        const auto end = body.find('\n');
        const auto line = words(body.substr(0, end));
        body.remove_prefix(end + 1);
        // Only the first operation line is taken; a second one matches no branch and refuses the
        // record.
        if (line.size() == 2 && line[0] == "operation" && !named) {
            auto operation = unescaped(line[1]);
            if (!operation) return std::nullopt;
            journal.operation = *operation;
            named = true;
        } else if (line.size() == 5 && line[0] == "put") {
            JournalEntry entry;
            auto staged = pathFrom(line[1], gameDir);
            auto target = pathFrom(line[2], gameDir);
            auto size = number<std::uint64_t>(line[3], 10);
            auto checksum = number<std::uint64_t>(line[4], 16);
            if (!staged || !target || !size || !checksum) return std::nullopt;
            journal.entries.push_back({JournalEntry::Kind::Put, *staged, *target, *size, *checksum});
        } else if (line.size() == 3 && line[0] == "publish") {
            auto staged = pathFrom(line[1], gameDir);
            auto target = pathFrom(line[2], gameDir);
            if (!staged || !target) return std::nullopt;
            // Size and checksum are 0 for entries other than Put, as encodeJournal writes none, so
            // a decoded journal compares equal to the one encoded.
            journal.entries.push_back({JournalEntry::Kind::Publish, *staged, *target, 0, 0});
        } else if (line.size() == 2 && (line[0] == "delete" || line[0] == "prune")) {
            auto target = pathFrom(line[1], gameDir);
            if (!target) return std::nullopt;
            const auto kind = line[0] == "delete" ? JournalEntry::Kind::Delete : JournalEntry::Kind::Prune;
            journal.entries.push_back({kind, {}, *target, 0, 0});
        } else {
            return std::nullopt;
        }
    }
    // A sealed journal with no operation line is still refused.
    if (!named) return std::nullopt;
    return journal;
}

}  // namespace pzl
