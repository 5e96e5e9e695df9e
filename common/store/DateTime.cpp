/*
 * Formats a DateTime as fixed-width date, time and stamp text, and checks text against the stamp's
 * digit template.
 */
#include "DateTime.h"

#include <cstdio>

namespace pzl {

std::string formatDate(const DateTime& when) {
    char text[16];
    // Each field is cut to its printed width by the modulo, so the text fits the buffer: a year of
    // 12026 prints as 2026.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", when.month % 100, when.day % 100, when.year % 10000);
    return text;
}

std::string formatTime(const DateTime& when) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.hour % 100, when.minute % 100, when.second % 100);
    return text;
}

std::string formatStamp(const DateTime& when) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", when.year, when.month, when.day, when.hour,
                  when.minute, when.second);
    return text;
}

bool isStamp(std::string_view text) {
    // Each '0' in the form stands for any digit; every other character must match exactly.
    constexpr std::string_view kForm = "0000-00-00 00:00:00";
    if (text.size() != kForm.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kForm[i] == '0' ? text[i] < '0' || text[i] > '9' : text[i] != kForm[i]) return false;
    return true;
}

}  // namespace pzl
