// The system's local date and time, and the pause scale: shared by the real terminal and
// by the unattended rotation, which runs without a console.
#pragma once

#include "DateTime.h"

namespace pzl {

// The local date and time of day, to the second.
DateTime localNow();

// The factor PZL_PAUSE_SCALE applies to every pause: a decimal number of zero or more
// (0 makes pauses instant, as the tests run them). Unset or not such a number: 1.
double pauseScale();
// Sleeps the given whole seconds, scaled by pauseScale(); a signal does not cut it short.
void sleepSeconds(int seconds);

}  // namespace pzl
