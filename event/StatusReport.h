// PZLEVENT --status: how the game directory stands, for an operator who wants to see in
// time when the puzzles run out or why the rotation does not run. Plain lines that
// read the same in a terminal and in the mail of a scheduled job, or one JSON object
// for a program. It only reads (the session it runs in may first finish an interrupted
// change), and the rotation is not run.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "GameDir.h"
#include "RestorePoints.h"

namespace pzl {

// How many of the last lines of PZLMAINT.ERR the report shows.
inline constexpr std::size_t kStatusLogLines = 5;

enum class StatusFormat { Text, Json };

// One file's line of the report.
struct FileStatus {
    enum class State { Present, Missing, Unreadable, OverLimit };
    std::string file;
    State state = State::Present;
    std::optional<std::int64_t> count;  // puzzles, completions or lines; nothing unless present
    std::string note;                   // what the count means, or why the file cannot be read
    int limit = 0;                      // a database's, shown when it is over it
};

struct GameStatus {
    std::string directory, configuration;
    int setSize = 0, completionQuota = 0;
    bool due = false;
    std::optional<std::string> heldSince;
    std::optional<RestorePoint> lastChange, lastRotation;
    std::vector<FileStatus> files;
    std::vector<std::string> log;      // the last lines of PZLMAINT.ERR
    std::vector<std::string> mustAct;  // every reason a run would be refused or the operator must act
};

// Writes the report on `out`. Returns 0 when all is well, 1 when a run would be refused
// or the operator must act, each reason a line of the report ("To do: ..."). When the
// configuration cannot be used, its error goes to `err`, status 2.
int reportStatus(const GameDir& dir, std::string_view configName, std::ostream& out, std::ostream& err,
                 StatusFormat format = StatusFormat::Text);

void writeStatusText(const GameStatus& status, std::ostream& out);
void writeStatusJson(const GameStatus& status, std::ostream& out);

}  // namespace pzl
