// A date and time of day, as the clock gives it and the files and the screen show it.
#pragma once

#include <string>
#include <string_view>

namespace pzl {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

std::string formatDate(const DateTime& when);  // MM-DD-YYYY
std::string formatTime(const DateTime& when);  // HH:MM:SS
// "2026-12-13 05:57:00": how the suite's own records (restore points, the hold) keep a
// moment; sorted as text, it is in time order.
std::string formatStamp(const DateTime& when);
// True when the text is such a stamp, digits in every place.
bool isStamp(std::string_view text);

}  // namespace pzl
