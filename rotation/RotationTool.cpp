#include "RotationTool.h"

#include "DatabaseLoad.h"
#include "RotationChecks.h"
#include "Screen.h"
#include "SetRotation.h"
#include "Terminal.h"
#include "ToolMenu.h"

namespace pzl {
namespace {

constexpr HeaderInfo kHeader{"1.1", "CREATE NEW PUZZLES/RESET FILES", 24};
const ToolSpec kTool{kHeader, kStandardWorkArea, true, false, false};

}  // namespace

RotationTool::RotationTool(Console& console, const GameDir& dir) : console_(console), dir_(dir) {}

Outcome RotationTool::run() {
    session_ = startTool(console_, dir_, kTool);
    if (!session_) return Outcome::startProgram("PZLMAINT");
    for (;;) {
        showMenu();
        switch (waitMenuKey(console_, "1X")) {
            case 1:
                rotate();
                break;
            case 2:
                return Outcome::startProgram("PZLMAINT");
            default:
                continuePrompt(console_);
        }
    }
}

void RotationTool::showMenu() {
    showToolMenu(console_, kStandardWorkArea, session_->regular, session_->bonus,
                 {{10, 17, "(1) Create New Puzzles, HiScore, Chance Files"}, {12, 17, "(X) Exit"}}, 27);
}

std::optional<std::string> RotationTool::refusal() const {
    const ToolSession& s = *session_;
    return periodStartProblem(PeriodStart::Rotation, s.regular, s.bonus, s.config, s.settings);
}

void RotationTool::rotate() {
    // The lists still hold what the last rotation started from: a second rotation must
    // start from the files that one left.
    if (rotated_) {
        rotated_ = false;
        reloadDatabases();
    }
    if (auto problem = refusal()) {
        showProblem(console_, kStandardWorkArea, *problem);
        return;
    }
    try {
        // Stopped half-way, a second rotation would archive the same set again or credit
        // the same scores twice: a Ctrl-C waits for the last step.
        const InterruptsDeferred wholeRotation;
        rotateSet(dir_, session_->regular, session_->bonus, session_->config,
                  [this](std::string_view message) { announceStep(message); });
        rotated_ = true;
    } catch (const OperatorError& e) {
        showProblem(console_, kStandardWorkArea, e.what());
        // A rotation stopped part-way may have rewritten a database: the menu shows
        // what the files now hold.
        reloadDatabases();
    }
}

void RotationTool::announceStep(std::string_view message) {
    clearWorkArea(console_);
    console_.writeAt(10, 23, message);
    console_.pause(2);
}

void RotationTool::reloadDatabases() {
    ToolSession& s = *session_;
    s.regular = PuzzleDatabase(PuzzleKind::Regular, s.settings.regularLimit);
    s.bonus = PuzzleDatabase(PuzzleKind::Bonus, s.settings.bonusLimit);
    try {
        if (loadDatabase(console_, dir_, s.regular, kStandardWorkArea))
            loadDatabase(console_, dir_, s.bonus, kStandardWorkArea);
    } catch (const OperatorError& e) {
        showProblem(console_, kStandardWorkArea, e.what());
    }
}

}  // namespace pzl
