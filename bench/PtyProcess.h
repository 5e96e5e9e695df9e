// A program started under a pseudo-terminal of 80 x 25, for measuring it from outside:
// what it sends, how much processor time and memory it has used.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pzl::bench {

class PtyProcess {
public:
    // Started in `workDir` with TERM=xterm, LANG=C.UTF-8 and PZL_PAUSE_SCALE=0 added to
    // this program's environment. The process is killed when the object goes.
    PtyProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& workDir);
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    // What the program sent in one read, and when it arrived.
    struct Arrival {
        std::chrono::system_clock::time_point at;
        std::string text;
    };
    // Reads what the program sends for the given time, piece by piece as it arrives;
    // whatever was read before and not used up by a wait is dropped.
    std::vector<Arrival> record(std::chrono::milliseconds duration);
    // Reads until one of the texts has been sent; returns its index, nothing when the
    // time is up or the program has ended first. What was read up to the end of that
    // text is used up: a later wait looks only at what came after it.
    std::optional<std::size_t> waitForAny(const std::vector<std::string>& texts, std::chrono::milliseconds timeout);
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout);
    void send(const std::string& bytes);

    // Processor time used so far.
    std::chrono::nanoseconds cpuTime() const;
    // The largest resident set so far (VmHWM), in KiB, from /proc.
    long peakMemoryKiB() const;

private:
    // Appends what arrives within the time to seen_; false when the program has ended.
    bool readSome(std::chrono::milliseconds timeout);
    // The same, and what was read becomes the next arrival in `arrivals`.
    bool readSome(std::chrono::milliseconds timeout, std::vector<Arrival>& arrivals);

    pid_t pid_ = -1;
    int master_ = -1;
    std::string seen_;
};

}  // namespace pzl::bench
