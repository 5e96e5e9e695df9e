// A date and time of day, as the clock gives it and the files and the screen show it.
#pragma once

#include <string>

namespace pzl {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

std::string formatDate(const DateTime& when);  // MM-DD-YYYY
std::string formatTime(const DateTime& when);  // HH:MM:SS

}  // namespace pzl
