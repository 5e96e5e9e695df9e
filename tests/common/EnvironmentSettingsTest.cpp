// Settings from the environment: a value set but not valid is said, with the default used.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "EnvironmentSettings.h"

namespace pzl {
namespace {

// Sets the variable for one case and takes it away after, whatever happens.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~Variable() { ::unsetenv(name_); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name_;
};

TEST(EnvironmentSettings, EveryValueIsTakenOrSaidWithTheValueUsed) {
    struct Case {
        const char* restorePoints;
        int kept;
        const char* pauseScale;
        double scale;
        bool valid;
    };
    // A restore-point count that is not a whole number keeps every point: never fewer
    // than the operator meant.
    constexpr int kAll = kEveryRestorePoint;
    const Case cases[] = {
        {"0", 0, "0", 0.0, true},
        {"20", 20, "0.25", 0.25, true},
        {"5000", 5000, "100", 100.0, true},
        {"abc", kAll, "abc", 1.0, false},
        {"-1", kAll, "-1", 1.0, false},
        {"1e9", kAll, "1e3", 1.0, false},
        {"", kAll, "100.5", 1.0, false},
        {" 5", kAll, "0x10", 1.0, false},
        {"99999999999999999999", kAll, "10000000000000000000", 1.0, false},
        {"5 ", kAll, ".5", 1.0, false},
    };
    for (const Case& c : cases) {
        const Variable points("PZL_RESTORE_POINTS", c.restorePoints);
        const Variable scale("PZL_PAUSE_SCALE", c.pauseScale);
        SCOPED_TRACE(std::string(c.restorePoints) + " / " + c.pauseScale);
        EXPECT_EQ(restorePointsSetting().value, c.kept);
        EXPECT_EQ(pauseScaleSetting().value, c.scale);
        EXPECT_EQ(environmentProblems().size(), c.valid ? 0u : 2u);
    }
    const Variable points("PZL_RESTORE_POINTS", "abc");
    EXPECT_EQ(*restorePointsSetting().problem,
              "PZL_RESTORE_POINTS=abc is not a whole number; every restore point is kept");
}

TEST(EnvironmentSettings, TheTerminalCharsetByEitherNameOrSaid) {
    for (const char* utf8 : {"UTF-8", "utf8", "Utf-8"}) {
        const Variable charset("PZL_TERMINAL_CHARSET", utf8);
        EXPECT_EQ(terminalCharsetSetting().value, TerminalCharset::Utf8) << utf8;
    }
    const Variable cp437("PZL_TERMINAL_CHARSET", "CP-437");
    EXPECT_EQ(terminalCharsetSetting().value, TerminalCharset::Cp437);
    const Variable latin1("PZL_TERMINAL_CHARSET", "latin1");
    EXPECT_FALSE(terminalCharsetSetting().value);
    EXPECT_EQ(*terminalCharsetSetting().problem,
              "PZL_TERMINAL_CHARSET=latin1 is not UTF-8 or CP437; the locale's character set is used");
}

}  // namespace
}  // namespace pzl
