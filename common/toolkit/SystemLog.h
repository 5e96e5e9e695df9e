// The system's log (syslog, facility user, under the program's name), where the
// unattended rotation and the script options leave a line for every refusal and failure,
// so that a job whose output goes nowhere still leaves a trace.
#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace pzl {

// Where the lines go: syslog(3) unless a test has put its own sink in place.
using SystemLogSink = std::function<void(int priority, std::string_view line)>;
void logToSystem(std::string_view program, int priority, std::string_view line);
void setSystemLogSink(SystemLogSink sink);

// Standard error for a program run from a script: whatever is written goes on to
// `target`, and each line that begins with "PROGRAM: " (a refusal, a failure, a usage
// error, as every program words them) also goes to the system log, without that
// prefix and with the game directory it was run in.
class LoggedErrors : public std::ostream {
public:
    LoggedErrors(std::ostream& target, std::string_view program);
    ~LoggedErrors() override;

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::streambuf* target, std::string_view program) : target_(target), program_(program) {}
        int sync() override;
        // A last line without its line end is logged all the same.
        void finish();

    protected:
        int overflow(int c) override;

    private:
        void log();

        std::streambuf* target_;
        std::string program_;
        std::string unsent_;  // written to the target at a line end or a flush
        std::string line_;    // the line under way, logged whole
    };
    Buffer buffer_;
};

}  // namespace pzl
