// Whatever a program's main lets escape ends the same way: one sentence on standard
// error naming the program and what failed, and status 2, never an abort.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "CommandLine.h"

namespace pzl {
namespace {

TEST(GuardedMain, EveryKindOfThrowEndsWithOneSentenceAndStatus2) {
    const std::string after =
        " No file is left half written: a change under way is completed or discarded when a program of the suite "
        "next starts.\n";
    struct Case {
        const char* what;
        std::function<int()> main;
        std::string said;
    };
    const Case cases[] = {
        {"memory refused", []() -> int { throw std::bad_alloc(); },
         "PZLEVENT: stopped: the system gave it no more memory." + after},
        {"a fault of the suite's own", []() -> int { throw std::logic_error("no \x1b[31m state"); },
         "PZLEVENT: stopped by a fault (no \\x1B[31m state)." + after},
        {"something that is no exception", []() -> int { throw 7; },
         "PZLEVENT: stopped by a fault of an unknown kind." + after},
        {"an ordinary end", [] { return 1; }, ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const int status = guardedMain("PZLEVENT", c.main);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.what;
        EXPECT_EQ(status, c.said.empty() ? 1 : 2) << c.what;
    }
}

}  // namespace
}  // namespace pzl
