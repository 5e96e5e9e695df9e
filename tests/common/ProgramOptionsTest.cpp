#include <gtest/gtest.h>

#include "ProgramOptions.h"

namespace pzl {
namespace {

// Only a command line that begins with "--" is an option; the rest of it is its argument.
TEST(ProgramOptions, OnlyALeadingDoubleDashIsAnOption) {
    struct Case {
        const char* commandLine;
        bool isOption;
        const char* option;
        const char* argument;
    };
    const Case cases[] = {
        {"--status game.cfg", true, "--status", "game.cfg"},
        {"--status   my game.cfg", true, "--status", "my game.cfg"},
        {"--help", true, "--help", ""},
        {"--help ", true, "--help", ""},
        {"--", true, "--", ""},
        {"game.cfg --help", false, "", ""},
        {"-h", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        auto call = optionCall(c.commandLine);
        ASSERT_EQ(call.has_value(), c.isOption);
        if (call) {
            EXPECT_EQ(call->option, c.option);
            EXPECT_EQ(call->argument, c.argument);
        }
    }
}

}  // namespace
}  // namespace pzl
