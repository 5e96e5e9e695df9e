// The real terminal under a pseudo-terminal, through the probe program.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "PtyScreen.h"

namespace pzl::test {
namespace {

PtyScreen::Options probe(std::string mode = "line") { return {.argv = {PZL_TERMINAL_PROBE, mode}}; }

// Waits until the probe is at its line prompt (row 22, typing from column 27).
void awaitPrompt(PtyScreen& screen) {
    // The probe moves to row 22, column 25 and prompts with "> ", so typing starts at column 27.
    ASSERT_TRUE(screen.waitUntil([&] { return screen.cursor() == std::pair{22, 27}; })) << screen.screenText();
}

TEST(TerminalTest, ShowsCodePage437AsItsGlyphsAndControlBytesAsData) {
    PtyScreen screen(probe());
    awaitPrompt(screen);
    EXPECT_EQ(screen.textAt(1, 1, 3), "╔═╗");
    EXPECT_EQ(screen.textAt(2, 1, 3), "║☺║");
    EXPECT_EQ(screen.textAt(3, 1, 3), "╚═╝");
    // The escape byte is drawn as the ← glyph and the rest as text, so the clear-screen sequence
    // has no effect.
    EXPECT_EQ(screen.textAt(4, 1, 9), "←[2J data");
    EXPECT_EQ(screen.textAt(22, 1, 26), "Type a line:            > ");
}

TEST(TerminalTest, SendsRawBytesUnderACp437Locale) {
    auto options = probe();
    options.environment = {"LANG=C"};
    PtyScreen screen(options);
    awaitPrompt(screen);
    EXPECT_NE(screen.output().find("\xC9\xCD\xBB\r"), std::string::npos);
    // Under LANG=C the box bytes go out unchanged, while control codes 1 and 27 become '?'.
    EXPECT_NE(screen.output().find("\xBA?\xBA"), std::string::npos);
    EXPECT_NE(screen.output().find("?[2J data"), std::string::npos);
}

// PZL_TERMINAL_CHARSET wins over LANG in both directions: UTF-8 under C, and raw bytes under a
// UTF-8 locale.
TEST(TerminalTest, TheCharacterSetCanBeNamedWhateverTheLocale) {
    auto utf8 = probe();
    utf8.environment = {"LANG=C", "PZL_TERMINAL_CHARSET=UTF-8"};
    PtyScreen unicode(utf8);
    awaitPrompt(unicode);
    EXPECT_EQ(unicode.textAt(1, 1, 3), "╔═╗");

    auto cp437 = probe();
    cp437.environment = {"LANG=C.UTF-8", "PZL_TERMINAL_CHARSET=cp437"};
    PtyScreen raw(cp437);
    awaitPrompt(raw);
    EXPECT_NE(raw.output().find("\xC9\xCD\xBB\r"), std::string::npos);
}

TEST(TerminalTest, LeavesWhatIsOnTheScreen) {
    PtyScreen screen(
        {.argv = {"/bin/sh", "-c", std::string("printf '\\033[10;5Hleft here'; exec ") + PZL_TERMINAL_PROBE}});
    awaitPrompt(screen);
    // The shell draws at row 10 and then execs the probe, so this text survives only if the probe
    // does not clear the screen on start.
    EXPECT_EQ(screen.textAt(10, 5, 9), "left here");
}

// row23 is what the probe writes as "length:text", row24 the first character codes, and bells the
// number of refusals rung.
struct LineCase {
    const char* what;
    std::string typed;
    std::string row23, row24;
    int bells;
};

TEST(TerminalTest, ReadsALineInCodePage437) {
    // "ab", DEL, "c", Ctrl-H, "d" leaves "ad". Each of the euro, the cursor key and Ctrl-A rings
    // once, three bells in all.
    const LineCase cases[] = {
        {"letters", "Hello\r", "5:Hello", "72 101 108 108 111", 0},
        {"UTF-8 e acute is code 130", "\xC3\xA9t\xC3\xA9\r", "3:été", "130 116 130", 0},
        {"Enter as LF", "ok\n", "2:ok", "111 107", 0},
        {"DEL and Ctrl-H erase",
         "ab\x7f"
         "c\bd\r",
         "2:ad", "97 100", 0},
        {"erasing nothing rings", "\x7fz\r", "1:z", "122", 1},
        {"refused: euro, cursor key, Ctrl-A",
         "a\xE2\x82\xAC\x1b[A\x01"
         "b\r",
         "2:ab", "97 98", 3},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        PtyScreen screen(probe());
        awaitPrompt(screen);
        screen.send(c.typed);
        ASSERT_TRUE(screen.waitForText(24, 1, c.row24)) << screen.screenText();
        // The blank after the text proves nothing more was stored beyond it.
        EXPECT_TRUE(screen.row(23).starts_with(c.row23 + " ")) << screen.row(23);
        EXPECT_EQ(screen.waitForExit(), 0);
        EXPECT_EQ(screen.bells(), c.bells);
    }
}

TEST(TerminalTest, EscapeIsRefusedInALine) {
    PtyScreen screen(probe());
    awaitPrompt(screen);
    screen.send("\x1b");
    // Waiting for the bell before sending "b" keeps the lone escape from being read as the start
    // of a sequence.
    ASSERT_TRUE(screen.waitUntil([&] { return screen.bells() == 1; }));
    screen.send("b\r");
    ASSERT_TRUE(screen.waitForText(23, 1, "1:b ")) << screen.screenText();
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(TerminalTest, ALongLineIsTakenWholeWhileItsEchoScrollsBeforeColumn80) {
    PtyScreen screen(probe());
    awaitPrompt(screen);
    // 53 cells from column 27 to 79: the line's last 52 characters and the cursor.
    std::string typed;
    for (int i = 0; i < 60; ++i) typed += static_cast<char>('a' + i % 26);
    screen.send(typed);
    // The echo field runs from column 27 to 79, 53 cells. With 60 characters typed it shows the
    // last 52 (typed.substr(8)), and columns 79 and 80 stay blank.
    EXPECT_TRUE(screen.waitUntil([&] { return screen.row(22).substr(26) == typed.substr(8) + "  "; }))
        << screen.screenText();
    EXPECT_EQ(screen.cursor(), (std::pair{22, 79}));
    screen.send("\x7f\x7f\x7f");
    // Three deletes leave 57 characters, so the field shows characters 5 to 56.
    EXPECT_TRUE(screen.waitUntil([&] { return screen.row(22).substr(26) == typed.substr(5, 52) + "  "; }))
        << screen.screenText();
    EXPECT_EQ(screen.cursor(), (std::pair{22, 79}));
    screen.send("!\r");
    // The stored line is the first 57 characters plus "!", 58 in all, although only 52 were ever
    // visible.
    ASSERT_TRUE(screen.waitForText(23, 1, "58:" + typed.substr(0, 57) + "!")) << screen.screenText();
    EXPECT_EQ(screen.bells(), 0);
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(TerminalTest, DecodesKeysOneAtATime) {
    PtyScreen screen(probe("keys"));
    ASSERT_TRUE(screen.waitForText(5, 1, "keys:"));
    // Escape alone is told from a sequence by the quiet after it.
    screen.send("\x1b");
    ASSERT_TRUE(screen.waitForText(6, 1, "27 ")) << screen.screenText();
    screen.send("\x1b[A\x1bOP\x1b[15~\xC3\xA9\xE2\x82\xAC\rq");
    ASSERT_TRUE(screen.waitForText(13, 1, "113")) << screen.screenText();
    // Rows 7 to 12 show, in order: cursor up, the ESC O P key, the ESC [15~ key, é as code 130,
    // the euro as special 0, and Enter as 13. The closing q lands on row 13 as 113.
    const char* expected[] = {"S65", "S80", "S126", "130", "S0", "13"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(screen.row(7 + i).substr(0, 5), (expected[i] + std::string(5, ' ')).substr(0, 5)) << i;
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(TerminalTest, ClockWaitEndsAtEachSecondAndOnAKey) {
    PtyScreen screen(probe("clock"));
    ASSERT_TRUE(screen.waitForText(6, 1, "turns 0"));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(screen.waitForText(6, 1, "turns 2")) << screen.screenText();
    // Two turns of the second cannot come sooner than one second apart.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    screen.send("k");
    ASSERT_TRUE(screen.waitForText(7, 1, "key 107")) << screen.screenText();
    screen.send("q");
    EXPECT_EQ(screen.waitForExit(), 0);
}

TEST(TerminalTest, RefusesATerminalSmallerThan80By24) {
    auto options = probe();
    options.columns = 70;
    options.rows = 20;
    PtyScreen screen(options);
    // Seventy by twenty is under the 80 by 24 minimum, so the probe ends with status 1 and a
    // message.
    EXPECT_EQ(screen.waitForExit(), 1);
    EXPECT_EQ(screen.textAt(1, 1, 23), "This terminal is 70x20;") << screen.screenText();
}

TEST(TerminalTest, RefusesInputThatIsNotATerminal) {
    PtyScreen screen({.argv = {"/bin/sh", "-c", std::string(PZL_TERMINAL_PROBE) + " </dev/null"}});
    EXPECT_EQ(screen.waitForExit(), 1);
    EXPECT_EQ(screen.textAt(1, 1, 30), "This program needs a terminal:") << screen.screenText();
}

struct SignalCase {
    const char* what;
    int signal;
    const char* typed;  // the signal comes from the keyboard when set
};

TEST(TerminalTest, ASignalEndsTheWaitAndTheModeIsRestored) {
    const SignalCase cases[] = {
        {"Ctrl-C", SIGINT, "\x03"},
        {"SIGTERM", SIGTERM, nullptr},
        {"SIGHUP", SIGHUP, nullptr},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.what);
        PtyScreen screen(probe());
        awaitPrompt(screen);
        const termios raw = screen.mode();
        // While the probe waits, echo and line mode are off, but ISIG stays on so Ctrl-C still
        // raises SIGINT. ICRNL is off as well, so Enter arrives as a carriage return.
        EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), tcflag_t(ISIG));
        EXPECT_EQ(raw.c_iflag & ICRNL, 0u);

        if (c.typed) {
            screen.send(c.typed);
        } else {
            screen.kill(c.signal);
        }
        ASSERT_TRUE(screen.waitForText(23, 1, "interrupted " + std::to_string(c.signal))) << screen.screenText();
        const termios restored = screen.mode();
        EXPECT_EQ(restored.c_lflag & (ECHO | ICANON | ISIG), tcflag_t(ECHO | ICANON | ISIG));
        EXPECT_EQ(restored.c_iflag & ICRNL, tcflag_t(ICRNL));
        // The line discipline echoes and ends the line on Enter once more.
        screen.send("ok\r");
        // The probe reads this line with fgets after the interrupt, so it comes back only once
        // line mode is restored.
        ASSERT_TRUE(screen.waitForText(25, 1, "cooked: ok ")) << screen.screenText();
        // "ok" on row 24 is the line discipline's own echo.
        EXPECT_EQ(screen.textAt(24, 1, 2), "ok");
        EXPECT_EQ(screen.waitForExit(), 128 + c.signal);
    }
}

}  // namespace
}  // namespace pzl::test
