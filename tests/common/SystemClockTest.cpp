#include <gtest/gtest.h>

#include <ctime>

#include "SystemClock.h"

namespace pzl {
namespace {

// The menu wakes a fraction of a millisecond after each second begins and shows the
// time at once: the time read then must already be the new second, not the one just past.
TEST(SystemClockTest, GivesTheNewSecondAsSoonAsItHasBegun) {
    for (int sample = 0; sample < 2; ++sample) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const long untilJustAfter = 1'000'000'000L - now.tv_nsec + 200'000L;  // 0.2 ms into the next second
        timespec rest{untilJustAfter / 1'000'000'000L, untilJustAfter % 1'000'000'000L};
        while (nanosleep(&rest, &rest) != 0) {
        }
        const DateTime shown = localNow();
        clock_gettime(CLOCK_REALTIME, &now);
        std::tm local{};
        localtime_r(&now.tv_sec, &local);
        EXPECT_EQ(shown.second, local.tm_sec);
    }
}

}  // namespace
}  // namespace pzl
