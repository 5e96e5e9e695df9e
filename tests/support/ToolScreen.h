// The screen a tool is expected to show, drawn the way the tool draws it: the frame
// the menu program left, the tool's header with the clock moved on by the pauses so
// far, and texts written at their places.
#pragma once

#include <initializer_list>
#include <string>

#include "FakeConsole.h"
#include "Screen.h"

namespace pzl::test {

struct ScreenText {
    int row, column;
    std::string text;
};

inline std::string toolScreen(const HeaderInfo& header, std::initializer_list<ScreenText> texts, int seconds = 0) {
    FakeConsole expected;
    expected.clock.second += seconds;
    drawFrame(expected);
    showHeader(expected, header);
    for (const ScreenText& t : texts) expected.writeAt(t.row, t.column, t.text);
    return expected.screen();
}

}  // namespace pzl::test
