#include "PtyProcess.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pzl::bench {

PtyProcess::PtyProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& workDir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        if (::chdir(workDir.c_str()) != 0) ::_exit(127);
        ::setenv("LANG", "C.UTF-8", 1);
        ::setenv("TERM", "xterm", 1);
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

std::size_t PtyProcess::drain(std::chrono::milliseconds duration) {
    auto end = std::chrono::steady_clock::now() + duration;
    std::size_t total = 0;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return total;
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return total;
        total += static_cast<std::size_t>(n);
        seen_.append(buffer, static_cast<std::size_t>(n));
        if (seen_.size() > 65536) seen_.erase(0, seen_.size() - 4096);
    }
}

bool PtyProcess::waitFor(const std::string& text, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (seen_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end) return false;
        drain(std::chrono::milliseconds(50));
    }
    return true;
}

void PtyProcess::send(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) < 0) throw std::runtime_error("write to the terminal failed");
}

std::chrono::microseconds PtyProcess::cpuTime() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which stands in parentheses and may hold blanks.
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    const long ticks = ::sysconf(_SC_CLK_TCK);
    return std::chrono::microseconds((utime + stime) * 1000000 / ticks);
}

}  // namespace pzl::bench
