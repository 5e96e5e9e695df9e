/*
 * Builds JSON text by hand for the script options. jsonString is the base: it decodes UTF-8 one
 * character at a time and escapes what JSON requires. Lists and restore point objects are built
 * from it, and moments become ISO strings or null.
 */
#include "Json.h"

#include <cstdio>

#include "Cp437.h"
#include "DateTime.h"

namespace pzl {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t length = cp437::utf8Character(text, c);
        // A byte that begins no valid character becomes U+FFFD, its three UTF-8 bytes, and only
        // that one byte is skipped, so decoding resumes at the next byte.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            text.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            // Any other character is copied as its own bytes, `length` of them.
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out + "\"";
}

std::string jsonList(const std::vector<std::string>& texts) {
    std::string out = "[";
    // A size above 1 means something already follows the "[", so every text but the first is
    // preceded by a comma.
    for (const std::string& text : texts) out += (out.size() > 1 ? "," : "") + jsonString(text);
    return out + "]";
}

std::string jsonTime(std::string_view stamp) {
    if (!isStamp(stamp)) return "null";
    std::string iso(stamp);
    // In a valid stamp, index 10 holds the separator between the date and the time, which becomes
    // 'T'.
    iso[10] = 'T';
    return "\"" + iso + "\"";
}

std::string jsonPoint(const std::optional<RestorePoint>& point) {
    if (!point) return "null";
    return "{\"restorePoint\":" + std::to_string(point->id) + ",\"time\":" + jsonTime(point->when) +
           ",\"program\":" + jsonString(point->program) + ",\"operation\":" + jsonString(point->operation) +
           ",\"files\":" + jsonList(point->kept) + ",\"made\":" + jsonList(point->created) +
           ",\"damage\":" + (point->damage.empty() ? "null" : jsonString(point->damage)) + "}";
}

}  // namespace pzl
