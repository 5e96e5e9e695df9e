// PZLCHANG: shows the two database counts and runs the set rotation on the operator's
// command, announcing each step in the work area.
#pragma once

#include <optional>
#include <string>

#include "Console.h"
#include "GameDir.h"
#include "ProgramMain.h"
#include "ToolSkeleton.h"

namespace pzl {

class RotationTool {
public:
    RotationTool(Console& console, const GameDir& dir);

    Outcome run();

private:
    // Runs the ten steps after the checks. The menu then keeps the counts it showed;
    // both databases are read again before the next rotation.
    void rotate();
    // Why no rotation may be written now, or nothing when it may.
    std::optional<std::string> refusal() const;
    void announceStep(std::string_view message);
    void reloadDatabases();

    Console& console_;
    const GameDir& dir_;
    std::optional<ToolSession> session_;
    bool rotated_ = false;  // the lists no longer match the files
};

}  // namespace pzl
