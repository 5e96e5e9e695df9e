#include "DateTime.h"

#include <cstdio>

namespace pzl {

std::string formatDate(const DateTime& when) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", when.month % 100, when.day % 100, when.year % 10000);
    return text;
}

std::string formatTime(const DateTime& when) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.hour % 100, when.minute % 100, when.second % 100);
    return text;
}

}  // namespace pzl
