// PZLEVENT: the unattended set rotation, started by a scheduled job with the name of the
// game configuration file. It rotates only when enough players have solved the whole
// current set and both databases can supply the next one; a refusal is written to the
// console and appended to PZLMAINT.ERR. It writes plain lines and reads no keys.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "DateTime.h"
#include "GameDir.h"
#include "PuzzleDatabase.h"
#include "SessionLock.h"
#include "Settings.h"

namespace pzl {

// Where a run tells of itself besides its output lines and PZLMAINT.ERR: each
// refusal and failure on standard error, and one line for the system's log (syslog,
// so the journal has it under cron and under a timer) per rotation, refusal and
// recovery. The priorities are syslog's (LOG_INFO, LOG_NOTICE, LOG_WARNING).
struct EventNotices {
    std::ostream* errors = nullptr;
    std::function<void(int priority, std::string_view line)> systemLog;
};

class EventRun {
public:
    // Exit statuses.
    static constexpr int kDone = 0;        // rotated, or no action was needed
    static constexpr int kRefused = 1;     // a check or a step failed; logged
    static constexpr int kUsageError = 2;  // no command line, or an unusable configuration

    using Clock = std::function<DateTime()>;
    using Pause = std::function<void(int seconds)>;

    EventRun(const GameDir& dir, std::ostream& out, Clock clock, Pause pause, EventNotices notices = {});

    // One run with the given command-line text; returns the exit status.
    int run(std::string_view commandLine);
    // The same checks, changing nothing: says whether the rotation would run now and why,
    // and what each file would become. kDone when it would rotate, kRefused when not.
    int dryRun(std::string_view commandLine);
    // Why a run now would be refused, by the same checks (the lock aside, which a report
    // does not take); nothing when it would rotate or the set is not due. Says nothing.
    static std::optional<std::string> refusalOfRun(const GameDir& dir, const GameConfig& config);

private:
    bool takeCommandLine(std::string_view commandLine);
    bool safeToWrite();
    bool takeLock();
    bool notHeld();
    bool readConfiguration();
    bool completionCheck();
    bool holdLock();
    bool checkDatabase(PuzzleDatabase& db, std::string_view tooFew, int needed);
    void rotate();
    void describeRotation();

    // An empty line, then the text.
    void say(std::string_view text);
    // Says the refusal on standard error and in the system log, appends it to the
    // error log (not when the directory must not be written to, or no configuration
    // names the run) and sets the exit status; returns false so that a check can end
    // the run with it.
    enum class ErrorLog { Written, NotWritten };
    bool refuse(std::string_view message, int status, ErrorLog errorLog = ErrorLog::Written);
    // Appends the message to the error log; a log that cannot be written is said instead.
    void log(std::string_view message);
    // The line for the system's log, naming the game directory.
    void notice(int priority, std::string_view line);

    const GameDir& dir_;
    std::ostream& out_;
    Clock clock_;
    Pause pause_;
    EventNotices notices_;
    int status_ = kDone;
    std::string refusal_;  // why the run was refused; empty when it was not
    bool dryRun_ = false;

    std::string configName_;
    GameConfig config_;
    std::optional<SessionLock> lock_;
    std::string lockProblem_;
    bool changePending_ = false;  // without the lock: an interrupted change waits
    PuzzleDatabase regular_{PuzzleKind::Regular, kRegularLimit};
    PuzzleDatabase bonus_{PuzzleKind::Bonus, kBonusLimit};
};

}  // namespace pzl
