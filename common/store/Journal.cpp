/*
 * Writes and reads a transaction's journal as text: a fixed heading line, one line of
 * blank-separated words per record, and a last "end" line that holds the checksum of everything
 * before it. encodeJournal escapes each name so that it stays one word, and decodeJournal refuses
 * any text whose heading or seal does not match. Only then does decodeJournal pass each body line
 * to BodyReader, which accepts just the line kinds that encodeJournal writes. An unsealed text is
 * Torn, a sealed one with a refused line is Foreign, and the rest is Whole. The name checks here
 * also decide which files recovery treats as staged.
 */
#include "Journal.h"

#include <cstdio>

#include "WholeNumber.h"

namespace pzl {
namespace {

// decodeJournal requires the text to begin with exactly these bytes; any other start leaves the
// journal Torn.
constexpr std::string_view kHeading = "PZL-JOURNAL 2\n";

// Blanks, line ends, control bytes and '%' are written as %XX, so that a field is one word.
std::string escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // Bytes above 0x7f pass through unchanged. A blank becomes "%20" and '%' becomes "%25", so
        // no field ever holds a blank.
        if (c <= ' ' || c == '%' || c == 0x7f) {
            char code[4];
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
        // A '%' needs two characters after it: for "a%2" (size 3), i=1 gives 4 > 3, so the field
        // is damaged.
        if (i + 3 > text.size()) return std::nullopt;
        const auto value = wholeNumber<unsigned>(text.substr(i + 1, 2), 16);
        if (!value) return std::nullopt;
        out += static_cast<char>(*value);
        i += 2;
    }
    return out;
}

// Splits at each single blank. Two blanks in a row give an empty word, a trailing blank gives
// none, and an empty line gives no words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    while (!line.empty()) {
        auto blank = line.find(' ');
        out.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return out;
}

// Reads the body of a sealed journal line by line. Each line either adds to the journal
// or is refused with a sentence that names what it holds.
class BodyReader {
public:
    // The reader fills the journal in place, so decodeJournal's result holds whatever was accepted
    // before a refusal.
    explicit BodyReader(Journal& journal) : journal_(journal) {}

    // Empty when the line is one the store writes; otherwise what is wrong with it.
    std::string take(const std::vector<std::string_view>& line) {
        // An empty line has no key and falls through to the refusal as ("").
        const std::string_view key = line.empty() ? std::string_view() : line[0];
        // A second operation line is refused, since named_ is already set.
        if (key == "operation" && line.size() == 2 && !named_) {
            auto operation = unescaped(line[1]);
            if (!operation) return "a damaged operation name";
            journal_.operation = *operation;
            named_ = true;
        } else if (key == "put" && (line.size() == 5 || line.size() == 7)) {
            StagedPut put;
            if (auto problem = name(line[1], put.staged, isStagedName, "a staged file"); !problem.empty())
                return problem;
            if (auto problem = name(line[2], put.target, isPlainName, "a game file"); !problem.empty()) return problem;
            if (!sum(line[3], line[4], put.sum)) return "a damaged size or checksum";
            if (line.size() == 7 && !sum(line[5], line[6], put.displaced.emplace()))
                return "a damaged size or checksum";
            journal_.puts.push_back(std::move(put));
        } else if (key == "delete" && line.size() == 2) {
            std::string target;
            if (auto problem = name(line[1], target, isPlainName, "a game file"); !problem.empty()) return problem;
            journal_.deletions.push_back(std::move(target));
        } else if (key == "point" && line.size() == 2 && !journal_.point) {
            const auto id = wholeNumber<std::uint64_t>(line[1]);
            if (!id || *id == 0) return "\"" + std::string(line[1]) + "\" as a restore point";
            journal_.point = PointRecord{*id, {}, {}};
        } else if (key == "keep" && line.size() == 4 && journal_.point) {
            KeptFile kept;
            if (auto problem = name(line[1], kept.name, isPlainName, "a kept file"); !problem.empty()) return problem;
            if (!sum(line[2], line[3], kept.sum)) return "a damaged size or checksum";
            journal_.point->kept.push_back(std::move(kept));
        } else if (key == "manifest" && line.size() == 3 && journal_.point) {
            if (!sum(line[1], line[2], journal_.point->manifest)) return "a damaged size or checksum";
        } else {
            return "a line the suite never writes (\"" + std::string(key) + "\")";
        }
        return {};
    }

    bool named() const { return named_; }

private:
    // out is changed only when the field unescapes and passes the check, so a refusal leaves the
    // record as it was.
    static std::string name(std::string_view field, std::string& out, bool (*allowed)(std::string_view),
                            std::string_view what) {
        auto text = unescaped(field);
        if (!text) return "a damaged name";
        if (!allowed(*text)) return "\"" + *text + "\" as " + std::string(what);
        out = std::move(*text);
        return {};
    }

    static bool sum(std::string_view size, std::string_view checksum, ContentSum& out) {
        const auto read = sumFromText(size, checksum);
        if (read) out = *read;
        return read.has_value();
    }

    Journal& journal_;
    bool named_ = false;
};

}  // namespace

bool isPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool isStagedName(std::string_view name) {
    // ".pzlstage.TIRZO.DAT.a1b2c3" gives the suffix ".a1b2c3" and the middle "TIRZO.DAT". The
    // length check ensures the middle has at least one character.
    if (name.size() < kStagePrefix.size() + 8 || !name.starts_with(kStagePrefix)) return false;
    const std::string_view suffix = name.substr(name.size() - 7);
    if (suffix.front() != '.') return false;
    for (char c : suffix.substr(1))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return isPlainName(name.substr(kStagePrefix.size(), name.size() - kStagePrefix.size() - 7));
}

std::string stagedPattern(std::string_view fileName) {
    // mkstemp replaces the six X's with letters and digits, which isStagedName accepts.
    return std::string(kStagePrefix) + std::string(fileName) + ".XXXXXX";
}

std::string encodeJournal(const Journal& journal) {
    std::string text(kHeading);
    text += "operation " + escaped(journal.operation) + "\n";
    for (const StagedPut& put : journal.puts)
        text += "put " + escaped(put.staged) + " " + escaped(put.target) + " " + sumText(put.sum) +
                (put.displaced ? " " + sumText(*put.displaced) : std::string()) + "\n";
    for (const std::string& target : journal.deletions) text += "delete " + escaped(target) + "\n";
    if (journal.point) {
        text += "point " + std::to_string(journal.point->id) + "\n";
        for (const KeptFile& kept : journal.point->kept)
            text += "keep " + escaped(kept.name) + " " + sumText(kept.sum) + "\n";
        text += "manifest " + sumText(journal.point->manifest) + "\n";
    }
    // The checksum covers the heading and every line before it. decodeJournal requires its hex
    // form to be exactly 16 characters.
    text += "end " + hexText(contentSum(text).checksum) + "\n";
    return text;
}

DecodedJournal decodeJournal(std::string_view text) {
    DecodedJournal decoded;
    // The last line seals everything before it.
    if (text.size() < kHeading.size() || text.substr(0, kHeading.size()) != kHeading || text.back() != '\n')
        return decoded;
    // Searching from size-2 skips the final newline. With no earlier newline, npos+1 wraps to 0
    // and the seal check fails.
    const auto sealStart = text.rfind('\n', text.size() - 2) + 1;
    const auto seal = words(text.substr(sealStart, text.size() - sealStart - 1));
    if (seal.size() != 2 || seal[0] != "end" || seal[1].size() != 16) return decoded;
    const auto sealed = wholeNumber<std::uint64_t>(seal[1], 16);
    if (!sealed || *sealed != contentSum(text.substr(0, sealStart)).checksum) return decoded;

    // Set before the body is read, so any refusal returns Foreign together with its problem.
    decoded.state = DecodedJournal::State::Foreign;
    BodyReader reader(decoded.journal);
    std::string_view body = text.substr(kHeading.size(), sealStart - kHeading.size());
    while (!body.empty()) {
        // The body always ends just before sealStart, right after a newline, so each line has its
        // '\n'.
        const auto end = body.find('\n');
        decoded.problem = reader.take(words(body.substr(0, end)));
        if (!decoded.problem.empty()) return decoded;
        body.remove_prefix(end + 1);
    }
    if (!reader.named()) {
        decoded.problem = "no operation";
        return decoded;
    }
    decoded.state = DecodedJournal::State::Whole;
    return decoded;
}

}  // namespace pzl
