// PZLINIT: after a confirmation, writes every game file afresh in a fixed order (the
// default categories, the period files, the first set taken from the databases) and
// hands back to the menu.
#pragma once

#include <optional>
#include <string>

#include "Console.h"
#include "GameDir.h"
#include "ProgramMain.h"
#include "ToolSkeleton.h"

namespace pzl {

class InitTool {
public:
    InitTool(Console& console, const GameDir& dir);

    Outcome run();

private:
    // Choice 1: the checks, the confirmation, the steps; the tool leaves once they are done.
    AfterChoice initialiseAll();
    // Why the initialisation cannot run from what start-up read, or nothing when it can.
    std::optional<std::string> refusal() const;
    // True when the operator goes on; Enter aborts.
    bool confirmation();
    // The nine steps; false when one of them could not write its file.
    bool initialisation();
    void completion();

    Console& console_;
    const GameDir& dir_;
    std::optional<ToolSession> session_;
};

}  // namespace pzl
