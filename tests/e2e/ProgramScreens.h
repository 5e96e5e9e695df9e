// The screens of the suite's programs on the small game, as the frame that PZLMAINT
// draws with the program's header and texts laid over it, and the check of a screen
// seen under a pseudo-terminal against them, row by row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FramedScreen.h"
#include "Screen.h"

namespace pzl::test {

struct Text {
    int row, column;
    std::string_view text;
};

struct ToolScreens {
    char key;  // the key that starts it from the main menu
    std::string_view program;
    HeaderInfo header;
    bool blanksBody;         // it blanks rows 6 to 22 at start-up, the lower frame with them
    std::vector<Text> menu;  // its menu, with the small game's counts
};

inline constexpr HeaderInfo kMainMenuHeader{"1.0", "TIRZO  of  MORVANE    PUZZLE  MAINTENANCE", 19};
const std::vector<Text>& mainMenuTexts();
// The six tools in the order of the main menu.
const std::vector<ToolScreens>& tools();
const ToolScreens& tool(std::string_view program);

// The frame with the header filled in and the texts laid over it; the date and time
// are those the shown screen (a PtyScreen's screenText) holds, once their form is checked.
FramedScreen framedWith(const std::string& shown, const HeaderInfo& header, const std::vector<Text>& texts = {},
                        bool blanksBody = false);
FramedScreen mainMenuOn(const std::string& shown);
FramedScreen toolMenuOn(const std::string& shown, const ToolScreens& tool);

// Rows 1 to 20 of the shown screen against the expected ones, every frame character
// included; `when` names the moment in a failure.
void expectFramedRows(const std::string& shown, const FramedScreen& expected, std::string_view when);

}  // namespace pzl::test
