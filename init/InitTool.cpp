#include "InitTool.h"

#include <functional>
#include <string_view>
#include <utility>

#include "CategoryTable.h"
#include "PeriodFiles.h"
#include "PlayFiles.h"
#include "RotationChecks.h"
#include "Screen.h"
#include "Terminal.h"
#include "Transaction.h"

namespace pzl {
namespace {

constexpr HeaderInfo kHeader{"1.2", "CREATE NEW PUZZLES/RESET FILES", 24};

}  // namespace

InitTool::InitTool(Console& console, const GameDir& dir) : console_(console), dir_(dir) {}

Outcome InitTool::run() {
    const ToolDeclaration tool{
        .startUp = {.header = kHeader, .readsGameConfig = true},
        .menu = {{'1', 10, 17, "(1) Initialize ALL Files (Initial Setup ONLY!!)", [this] { return initialiseAll(); }}},
        .exitRow = 12,
        .exitColumn = 17,
        .otherKey = [this] { continuePrompt(console_); },
    };
    return runTool(console_, dir_, tool, session_);
}

AfterChoice InitTool::initialiseAll() {
    // Refused before the confirmation: there is no point asking to go on with something
    // that cannot be done.
    if (auto problem = refusal()) {
        showProblem(console_, kStandardWorkArea, *problem);
    } else if (confirmation() && initialisation()) {
        completion();
        return AfterChoice::Leave;
    }
    return AfterChoice::ShowMenu;
}

std::optional<std::string> InitTool::refusal() const {
    const ToolSession& s = *session_;
    return periodStartProblem(PeriodStart::Initialisation, s.regular, s.bonus, s.config, s.settings);
}

bool InitTool::confirmation() {
    clearWorkArea(console_);
    console_.writeAt(10, 25, "CLEARS ALL FILES.... CAUTION!!!!");
    console_.writeAt(18, 14, "Press <ENTER> to ABORT, <Any Other> to Continue");
    return !console_.readKey().isEnter();
}

bool InitTool::initialisation() {
    const ToolSession& s = *session_;
    const int setSize = s.config.setSize();
    const int scoreLines = s.config.scoreLineCount();
    // Steps 2 to 8 are the rotation's own writers, so both write the same bytes.
    const std::pair<std::string_view, std::function<void()>> steps[] = {
        {">> Create New TIRZO.CAT File", [&] { saveCategoryTable(dir_, CategoryTable::defaults()); }},
        {">> Create New TIRZO.USR File", [&] { writeUserFile(dir_); }},
        {">> Create New HiScore File", [&] { writeScoreFile(dir_, scoreLines, setSize); }},
        {">> Create New Set of Puzzles", [&] { writeRegularQueue(dir_, s.regular, setSize); }},
        {">> Re-Write Puzzle Database", [&] { rewriteRegularDatabase(dir_, s.regular, setSize); }},
        {">> Create New Bonus Puzzle", [&] { writeBonusQueue(dir_, s.bonus); }},
        {">> Re-Write BONUS Database", [&] { rewriteBonusDatabase(dir_, s.bonus); }},
        {">> Create New TIRZO.SAV File", [&] { writeSavedGameFile(dir_); }},
    };
    try {
        // All files change together once the last step is staged; a Ctrl-C waits for
        // that, so that the steps shown are the steps done.
        const InterruptsDeferred wholeInitialisation;
        Transaction initialisation(dir_, "initialisation");
        for (const auto& [message, write] : steps) {
            clearWorkArea(console_);
            console_.writeAt(10, 23, message);
            console_.pause(2);
            write();
        }
        // The hall of fame starts empty; this last step is not announced.
        dir_.replace(kHallOfFameFile, "");
        initialisation.commit();
    } catch (const OperatorError& e) {
        showProblem(console_, kStandardWorkArea, "The initialisation stopped: " + std::string(e.what()));
        return false;
    }
    return true;
}

void InitTool::completion() {
    clearWorkArea(console_);
    console_.writeAt(18, 21, "INITIALIZATION COMPLETED SUCCESSFULLY");
    console_.pause(3);
}

}  // namespace pzl
