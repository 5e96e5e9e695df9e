// A program of the suite started under a pseudo-terminal, for measuring it from outside.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace pzl::bench {

class PtyProcess {
public:
    PtyProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& workDir);
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    // Reads what the program sends for the given time; returns the number of bytes.
    std::size_t drain(std::chrono::milliseconds duration);
    // Reads until the text has been sent (or the time is up); true when it was.
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout);
    void send(const std::string& bytes);
    // User plus system processor time used so far, from /proc.
    std::chrono::microseconds cpuTime() const;

private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string seen_;
};

}  // namespace pzl::bench
