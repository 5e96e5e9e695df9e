#include "EventRun.h"

#include <syslog.h>

#include <csignal>

#include "EventChecks.h"
#include "Numbers.h"
#include "PlayFiles.h"
#include "Printable.h"
#include "RotationChecks.h"
#include "RotationHold.h"
#include "Session.h"
#include "SetRotation.h"
#include "SystemClock.h"

namespace pzl {

EventRun::EventRun(const GameDir& dir, std::ostream& out, Clock clock, Pause pause, EventNotices notices)
    : dir_(dir), out_(out), clock_(std::move(clock)), pause_(std::move(pause)), notices_(std::move(notices)) {}

int EventRun::run(std::string_view commandLine) {
    if (!takeCommandLine(commandLine) || !safeToWrite() || !takeLock()) return status_;
    if (notHeld() && readConfiguration() && completionCheck() && holdLock() &&
        checkDatabase(regular_, kTooFewRegularPuzzles, config_.setSize()) &&
        checkDatabase(bonus_, kTooFewBonusPuzzles, 1))
        rotate();
    out_.flush();
    return status_;
}

int EventRun::dryRun(std::string_view commandLine) {
    dryRun_ = true;
    // Answered from the files as they stand once an interrupted change is finished: by
    // this run when the lock is free, else refused while one waits.
    if (!takeCommandLine(commandLine) || !safeToWrite() || !takeLock()) return status_;
    if (changePending_) {
        say(changePendingMessage(dir_));
        out_.flush();
        return kRefused;
    }
    if (!notHeld() || !readConfiguration()) return status_;
    if (!completionCheck()) {
        if (status_ == kDone) out_ << "The set would not be rotated now. Nothing was changed.\n";
        out_.flush();
        return status_ == kDone ? kRefused : status_;
    }
    if (checkDatabase(regular_, kTooFewRegularPuzzles, config_.setSize()) &&
        checkDatabase(bonus_, kTooFewBonusPuzzles, 1))
        describeRotation();
    out_.flush();
    return status_;
}

void EventRun::describeRotation() {
    const int setSize = config_.setSize();
    say("THE SET IS DUE AND WOULD BE ROTATED NOW:");
    const auto line = [this](std::string_view file, const std::string& what) {
        std::string text(file);
        text.resize(14, ' ');
        out_ << controlsEscaped(text + what) << '\n';
    };
    line(kRegularQueue, "the next " + std::to_string(setSize) + " puzzles, the set played going to " + kRegularArchive);
    const auto left = [](int count, std::string_view what) {
        return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s") + " left of ";
    };
    line(kRegularDatabase, left(regular_.count() - setSize, "puzzle") + std::to_string(regular_.count()));
    line(kBonusQueue, "the next bonus puzzle, the one played going to " + std::string(kBonusArchive));
    line(kBonusDatabase, left(bonus_.count() - 1, "bonus puzzle") + std::to_string(bonus_.count()));
    line(kHallOfFameFile, "the first five score lines credited");
    line(kScoreFile, std::to_string(std::max(config_.scoreLineCount(), 0)) + " empty score lines");
    line(kUserFile, "reset");
    line(kSavedGameFile, "reset");
    out_ << "Nothing was changed.\n";
}

// Before anything is read: refused as root in another user's directory, nothing
// written there, not even the log.
bool EventRun::safeToWrite() {
    try {
        SessionLock::refuseRootInForeignDirectory(dir_, "PZLEVENT");
        return true;
    } catch (const OperatorError& e) {
        say(e.what());
        return refuse(e.what(), kRefused, ErrorLog::NotWritten);
    }
}

bool EventRun::takeCommandLine(std::string_view commandLine) {
    configName_ = configFileName(commandLine);
    if (!configName_.empty()) return true;
    say("CONFIG Filename, REQUIRED ON THE COMMAND LINE");
    out_.flush();
    pause_(4);
    return refuse("CONFIG Filename, REQUIRED ON THE COMMAND LINE", kUsageError, ErrorLog::NotWritten);
}

// Taken before any file is read, without waiting. Held by an operator session or by
// another run, it is not needed as long as the period goes on: the refusal comes only
// when this run would rotate (holdLock), so that a long operator session fills the log
// with one line per run that mattered, not one per run.
//
// With the lock, what an interrupted run left is finished or discarded first, and
// logged; without it, the holder did so when it started. False when the game files
// cannot be brought to a whole state: nothing may read them then.
bool EventRun::takeLock() {
    Session session;
    try {
        session = openSession(dir_, "PZLEVENT");
    } catch (const OperatorError& e) {
        say(e.what());
        return refuse(e.what(), kRefused);
    }
    if (!session.lock) {
        changePending_ = session.changePending;
        lockProblem_ = "The game files in " + dir_.path().string() +
                       " are in use by an operator session or another run of PZLEVENT; the set is due "
                       "but was not rotated. The next run tries again.";
        return true;
    }
    lock_.emplace(std::move(*session.lock));
    if (const auto& note = session.recovered) {
        say(*note);
        log(*note);
        notice(LOG_NOTICE, *note);
    }
    return true;
}

std::optional<std::string> EventRun::refusalOfRun(const GameDir& dir, const GameConfig& config) {
    // A run of its own, dry and silent, that ends here: no state of a real run is touched.
    std::ostream quiet(nullptr);
    EventRun run(dir, quiet, localNow, [](int) {});
    run.dryRun_ = true;
    run.config_ = config;
    if (run.notHeld() && run.completionCheck())
        (void)(run.checkDatabase(run.regular_, kTooFewRegularPuzzles, config.setSize()) &&
               run.checkDatabase(run.bonus_, kTooFewBonusPuzzles, 1));
    if (run.refusal_.empty()) return std::nullopt;
    return run.refusal_;
}

// The operator's hold refuses every run until it is ended, with one line in each log.
bool EventRun::notHeld() {
    try {
        if (auto since = heldSince(dir_)) {
            say(holdRefusal(*since));
            return refuse(holdRefusal(*since), kRefused);
        }
        return true;
    } catch (const OperatorError& e) {
        say(e.what());
        return refuse(e.what(), kRefused);
    }
}

bool EventRun::readConfiguration() {
    say(">> Reading Configuration File");
    try {
        config_ = readEventConfig(dir_, configName_);
    } catch (const OperatorError& e) {
        say(e.what());
        return refuse(e.what(), kUsageError);
    }
    return true;
}

bool EventRun::completionCheck() {
    std::string scores;
    try {
        scores = dir_.read(kScoreFile);
    } catch (const OperatorError& e) {
        say(e.what());
        return refuse(e.what(), kRefused);
    }
    if (countCompletions(scores, config_).due()) return true;
    say("NO ACTION TAKEN.........");
    return false;
}

bool EventRun::holdLock() {
    if (lock_ || dryRun_) return true;
    say(lockProblem_);
    return refuse(lockProblem_, kRefused);
}

bool EventRun::checkDatabase(PuzzleDatabase& db, std::string_view tooFew, int needed) {
    try {
        if (!readDatabase(dir_, db)) {
            say(capacityMessage(db.limit()));
            out_ << '\n';
            out_.flush();
            pause_(3);
            return refuse("MAX" + numberText(db.limit()) + " PUZZLES EXCEEDED-TRIM " + db.fileName() + " FILE",
                          kRefused);
        }
    } catch (const OperatorError& e) {
        say(e.what());
        return refuse(e.what(), kRefused);
    }
    // Too few puzzles is logged without a console line.
    if (db.count() < needed) return refuse(tooFew, kRefused);
    return true;
}

namespace {

// Holds SIGINT, SIGQUIT, SIGTERM and SIGHUP back while it lives: a stop sent during the rotation
// takes effect once its ten steps are written, never between two of them.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&stops, s);
        sigprocmask(SIG_BLOCK, &stops, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

void EventRun::rotate() {
    SignalsHeld held;
    try {
        const auto lateWrites =
            rotateSet(dir_, regular_, bonus_, config_, [this](std::string_view message) { say(message); });
        for (const std::string& note : lateWrites) {
            say(note);
            log(note);
            notice(LOG_WARNING, note);
        }
        notice(LOG_INFO, "rotated the set: " + std::to_string(config_.setSize()) + " puzzles of " +
                             std::to_string(regular_.count()) + " and 1 bonus puzzle of " +
                             std::to_string(bonus_.count()) + " put in play");
    } catch (const OperatorError& e) {
        say(e.what());
        refuse(e.what(), kRefused);
    }
}

void EventRun::say(std::string_view text) { out_ << '\n' << controlsEscaped(text) << '\n'; }

bool EventRun::refuse(std::string_view message, int status, ErrorLog errorLog) {
    status_ = status;
    refusal_ = message;
    if (dryRun_) {
        // Said, not logged: a dry run changes nothing, the log included.
        if (message == kTooFewRegularPuzzles || message == kTooFewBonusPuzzles) say(message);
        out_ << "The set would not be rotated now. Nothing was changed.\n";
        return false;
    }
    if (errorLog == ErrorLog::Written) log(message);
    if (notices_.errors) *notices_.errors << "PZLEVENT: " << controlsEscaped(message) << '\n' << std::flush;
    notice(LOG_WARNING, "refused: " + std::string(message));
    return false;
}

void EventRun::notice(int priority, std::string_view line) {
    if (notices_.systemLog)
        notices_.systemLog(priority, controlsEscaped(std::string(line) + " (" + dir_.path().string() + ")"));
}

void EventRun::log(std::string_view message) {
    try {
        appendErrorLog(dir_, clock_(), message);
    } catch (const OperatorError& e) {
        say(e.what());
    }
}

}  // namespace pzl
