/*
 * Runs the PZLMAINT menu. run first gets the control file ready: it writes the file from the
 * configuration name on the command line, or, with no name, needs a readable one left by an
 * earlier start. Then it draws the menu and waits for keys. A tool that can start ends the run
 * with an Outcome that names it. X deletes the control file and ends. A control file that cannot
 * be prepared or deleted is reported on a bare screen by showFatal and ends with status 1.
 */
#include "MainMenu.h"

#include "Screen.h"
#include "Settings.h"

namespace pzl {
namespace {

constexpr HeaderInfo kHeader{"1.0", "TIRZO  of  MORVANE    PUZZLE  MAINTENANCE", 19};
// choose reads kMenu[choice - 1], so these keys must keep the order of kMenu's lines. X is seventh
// and matches the exit line.
constexpr std::string_view kKeys = "123456X";

struct MenuLine {
    const char* text;
    const char* program;
};
// A null program marks the exit line. choose tests for it before checking whether a program can
// start.
constexpr MenuLine kMenu[] = {
    {"[1] Manually Change Puzzles and Reset/Update Files", "PZLCHANG"},
    {"[2] Add Regular and Bonus Puzzles to Databases", "PZLPUZZL"},
    {"[3] Import Regular and Bonus Puzzle Files", "PZLIMPRT"},
    {"[4] Check Databases For Duplicates", "PZLDUPCK"},
    {"[5] Recycle Used Puzzles Back Into Databases", "PZLRECYC"},
    {"[6] Initialize All Files (PLEASE USE CAUTION !)", "PZLINIT"},
    {"[X] Exit to DOS", nullptr},
};

}  // namespace

MainMenu::MainMenu(Console& console, const GameDir& dir, std::string commandLine, ProgramCheck canStart)
    : console_(console), dir_(dir), commandLine_(std::move(commandLine)), canStart_(std::move(canStart)) {}

Outcome MainMenu::run() {
    if (!prepareControlFile()) return Outcome::end(1);
    showMenu();
    return choose();
}

// On a bare screen, from row 10, column 15, wrapped at blanks before column 80.
void MainMenu::showFatal(std::string_view message) {
    console_.clearScreen();
    int row = 10;
    while (!message.empty()) {
        // Each row takes at most 64 characters. When more text follows, the row is cut at its last
        // blank. For example, 70 characters with a blank at position 60 give rows of 60 and 9,
        // with the blank dropped. A word of more than 64 characters is split at 64. With cut > 0,
        // a row never comes out empty, so the loop always moves on.
        std::string_view piece = message.substr(0, 64);
        if (message.size() > piece.size())
            if (auto cut = piece.rfind(' '); cut != std::string_view::npos && cut > 0) piece = piece.substr(0, cut);
        console_.writeAt(row++, 15, piece, true);
        message.remove_prefix(piece.size());
        while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
    }
}

bool MainMenu::prepareControlFile() {
    if (commandLine_.empty()) {
        // The control file of an earlier start must be there and readable; its contents
        // are the tools' business.
        try {
            if (dir_.readIfExists(kControlFile)) return true;
        } catch (const OperatorError&) {
        }
        showFatal("CONFIG FILENAME REQUIRED ON COMMAND LINE!");
        return false;
    }
    try {
        writeControlFile(dir_, commandLine_);
        return true;
    } catch (const OperatorError& e) {
        showFatal(e.what());
        return false;
    }
}

void MainMenu::showMenu() {
    drawFrame(console_);
    showHeader(console_, kHeader);
    for (int i = 0; i < static_cast<int>(std::size(kMenu)); ++i) console_.writeAt(7 + i, 15, kMenu[i].text);
    console_.writeAt(18, 30, "Choose a Menu Option");
}

Outcome MainMenu::choose() {
    for (;;) {
        int choice = waitMenuKey(console_, kKeys);
        // A choice of 0 is ignored, and the loop waits for the next key.
        if (choice == 0) continue;
        const MenuLine& line = kMenu[choice - 1];
        if (line.program == nullptr) {
            try {
                deleteControlFile(dir_);
            } catch (const OperatorError& e) {
                showFatal(e.what());
                return Outcome::end(1);
            }
            return Outcome::end();
        }
        // The problem is shown over the work area, so the menu is drawn again before the next key.
        if (!canStart_(line.program)) {
            showProblem(console_, kStandardWorkArea,
                        std::string("The program ") + line.program +
                            " cannot be started: it is missing from the "
                            "folder of PZLMAINT or is not executable. Reinstall the suite.");
            showMenu();
            continue;
        }
        console_.writeAt(18, 24, "ONE MOMENT PLEASE....INITIALIZING");
        console_.pause(2);
        // The frame is redrawn empty, leaving a clean screen to the program that the Outcome
        // starts.
        drawFrame(console_);
        return Outcome::startProgram(line.program);
    }
}

}  // namespace pzl
