/*
 * likenessKey reduces a text to its ASCII letters in upper case, its digits and the code page 437
 * letters above ASCII, dropping spaces and punctuation. similarGroups groups the records by that
 * key, in order of the key's first appearance, with the positions in file order, and keeps only
 * groups with at least two members.
 */
#include "SimilarTexts.h"

#include <unordered_map>

namespace pzl {
namespace {

// Code page 437's letters above ASCII: Ç to Ü, á to Ñ, and α to δ.
bool isLetterBeyondAscii(unsigned char code) {
    return (code >= 0x80 && code <= 0x9A) || (code >= 0xA0 && code <= 0xA5) || (code >= 0xE0 && code <= 0xEB);
}

}  // namespace

std::string likenessKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // "It's a Cat!" becomes "ITSACAT". Letters above ASCII are kept as they are, so their case
        // is not folded.
        if (c >= 'a' && c <= 'z')
            key.push_back(static_cast<char>(c - 'a' + 'A'));
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || isLetterBeyondAscii(code))
            key.push_back(c);
    }
    return key;
}

std::vector<SimilarGroup> similarGroups(const std::vector<PuzzleRecord>& records) {
    std::vector<SimilarGroup> groups;
    std::unordered_map<std::string, std::size_t> groupOfKey;
    groupOfKey.reserve(records.size());
    for (std::size_t position = 0; position < records.size(); ++position) {
        std::string key = likenessKey(records[position].text);
        // A text with no kept character joins no group.
        if (key.empty()) continue;
        // An existing key gives its group's index; a new key gets index groups.size() and a new
        // group.
        const auto [found, added] = groupOfKey.try_emplace(key, groups.size());
        if (added) groups.push_back({std::move(key), {}});
        groups[found->second].positions.push_back(position);
    }
    // Groups of one are dropped here; groupOfKey is not used after this.
    std::erase_if(groups, [](const SimilarGroup& group) { return group.positions.size() < 2; });
    return groups;
}

}  // namespace pzl
