/*
 * Runs a program on a 25 by 80 pseudo-terminal created with forkpty, and reads its output into the
 * seen_ buffer. waitForAny and waitFor search that buffer and consume it up to the end of the
 * match, so each later wait sees only newer output. record instead turns each read into a
 * time-stamped Arrival and clears the buffer. send writes keys to the terminal. cpuTime and
 * peakMemoryKiB read /proc for the child's pid, so they work only while the child exists and
 * before the destructor kills it with SIGKILL and reaps it.
 */
#include "PtyProcess.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace pzl::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero, so a deadline already past gives poll a zero timeout instead of a negative one,
// which would mean wait forever.
std::chrono::milliseconds leftUntil(Clock::time_point end) {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
}

}  // namespace

PtyProcess::PtyProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& workDir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    // The child inherits the parent's environment, with LANG, TERM and PZL_PAUSE_SCALE overridden,
    // and exits with 127 if chdir or execv fails.
    if (pid_ == 0) {
        if (::chdir(workDir.c_str()) != 0) ::_exit(127);
        ::setenv("LANG", "C.UTF-8", 1);
        ::setenv("TERM", "xterm", 1);
        ::setenv("PZL_PAUSE_SCALE", "0", 1);
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(name.c_str(), argv.data());
        ::_exit(127);
    }
}

PtyProcess::~PtyProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

bool PtyProcess::readSome(std::chrono::milliseconds timeout) {
    pollfd fd{master_, POLLIN, 0};
    // A timeout or poll error reports the terminal as still open, with nothing read; only a failed
    // or empty read reports it as closed.
    if (::poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return true;
    char buffer[4096];
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO: every holder of the terminal's other side has gone
    seen_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool PtyProcess::readSome(std::chrono::milliseconds timeout, std::vector<Arrival>& arrivals) {
    const std::size_t before = seen_.size();
    const bool open = readSome(timeout);
    // The system clock stamps the arrival, because MenuIdle compares it with the time of day shown
    // on the screen.
    if (seen_.size() > before) arrivals.push_back({std::chrono::system_clock::now(), seen_.substr(before)});
    seen_.clear();
    return open;
}

std::vector<PtyProcess::Arrival> PtyProcess::record(std::chrono::milliseconds duration) {
    const auto end = Clock::now() + duration;
    // Drops any unconsumed earlier output, so only text arriving from now on is recorded.
    seen_.clear();
    std::vector<Arrival> arrivals;
    // Stops at the deadline or when the terminal closes.
    while (Clock::now() < end && readSome(leftUntil(end), arrivals)) {
    }
    return arrivals;
}

std::optional<std::size_t> PtyProcess::waitForAny(const std::vector<std::string>& texts,
                                                  std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    for (;;) {
        // The text that ends first in what has been read is the one that came first.
        std::optional<std::size_t> found;
        std::size_t foundEnd = std::string::npos;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto at = seen_.find(texts[i]);
            // When several texts are found, the one that ends earliest wins. The comparison is
            // strict, so on a tie the lower index is kept.
            if (at != std::string::npos && at + texts[i].size() < foundEnd) {
                found = i;
                foundEnd = at + texts[i].size();
            }
        }
        if (found) {
            // Erases everything through the match, so the same screen is not matched again.
            seen_.erase(0, foundEnd);
            return found;
        }
        // None of the texts is this long: the tail is enough to find one that is cut in two.
        if (seen_.size() > 65536) seen_.erase(0, seen_.size() - 1024);
        // Returns nothing when time runs out or when the child's side of the terminal has closed.
        if (Clock::now() >= end || !readSome(leftUntil(end))) return std::nullopt;
    }
}

bool PtyProcess::waitFor(const std::string& text, std::chrono::milliseconds timeout) {
    return waitForAny({text}, timeout).has_value();
}

void PtyProcess::send(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) < 0) throw std::runtime_error("write to the terminal failed");
}

std::chrono::nanoseconds PtyProcess::cpuTime() const {
    // The scheduler's own count, in nanoseconds: /proc/<pid>/stat counts in ticks of 10 ms,
    // too coarse for a program that is meant to use almost nothing.
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    long long onCpu = 0;
    // The first field of schedstat is the time spent on the CPU, in nanoseconds.
    if (!(schedstat >> onCpu)) throw std::runtime_error("no /proc/" + std::to_string(pid_) + "/schedstat");
    return std::chrono::nanoseconds(onCpu);
}

long PtyProcess::peakMemoryKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    throw std::runtime_error("no VmHWM in /proc/" + std::to_string(pid_) + "/status");
}

}  // namespace pzl::bench
