#include "SystemClock.h"

#include "EnvironmentSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace pzl {

DateTime localNow() {
    // The precise clock: time() reads a coarse one that still gives the old second for a
    // few milliseconds after it has turned, just when the menu wakes to show the new one.
    timespec precise{};
    clock_gettime(CLOCK_REALTIME, &precise);
    const std::time_t t = precise.tv_sec;
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

double pauseScale() { return pauseScaleSetting().value; }

void sleepSeconds(int seconds) {
    const double length = seconds * pauseScale();
    if (!(length > 0)) return;
    const double whole = std::floor(length);
    timespec rest{static_cast<std::time_t>(whole), static_cast<long>((length - whole) * 1e9)};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

}  // namespace pzl
