#include "RotationTool.h"

#include "DatabaseLoad.h"
#include "RotationChecks.h"
#include "Screen.h"
#include "SetRotation.h"
#include "Terminal.h"
#include "ToolSkeleton.h"

namespace pzl {
namespace {

constexpr HeaderInfo kHeader{"1.1", "CREATE NEW PUZZLES/RESET FILES", 24};

}  // namespace

RotationTool::RotationTool(Console& console, const GameDir& dir) : console_(console), dir_(dir) {}

Outcome RotationTool::run() {
    const ToolDeclaration tool{
        .startUp = {.header = kHeader, .readsGameConfig = true},
        .menu = {{'1', 10, 17, "(1) Create New Puzzles, HiScore, Chance Files",
                  [this] { return rotate(), AfterChoice::ShowMenu; }}},
        .exitRow = 12,
        .exitColumn = 17,
        .otherKey = [this] { continuePrompt(console_); },
    };
    return runTool(console_, dir_, tool, session_);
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
        // The operator has confirmed the rotation: a Ctrl-C while its steps are shown
        // lets it finish (its pauses end at once) rather than throw the confirmed work
        // away; either way the files change whole or not at all.
        const InterruptsDeferred wholeRotation;
        const auto lateWrites = rotateSet(dir_, session_->regular, session_->bonus, session_->config,
                                          [this](std::string_view message) { announceStep(message); });
        rotated_ = true;
        for (const std::string& note : lateWrites) showProblem(console_, kStandardWorkArea, note);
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
