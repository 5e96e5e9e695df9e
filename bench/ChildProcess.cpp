/*
 * Runs a program to its end with fork and execve and reports what it cost. The wall clock covers
 * fork through wait4, and the argument and environment arrays are built before the clock starts.
 * CPU time and peak resident set come from wait4's rusage for the child.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace pzl::bench {
namespace {

// Turns each string into a char pointer and ends the list with nullptr, as execve requires; the
// pointers are valid only while `texts` lives unchanged.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

// For example, 1 s and 250,000 µs gives 1,250,000,000 ns.
std::chrono::nanoseconds duration(const timeval& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
}

}  // namespace

Finished runToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& workDir, const std::vector<std::string>& environment) {
    // Everything the child needs is made before the clock starts.
    std::vector<std::string> argvTexts{program.string()};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    // A copy is needed because pointers() takes non-const strings.
    std::vector<std::string> envTexts = environment;
    auto argv = pointers(argvTexts);
    auto envp = pointers(envTexts);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Standard input, output and error all go to /dev/null, so the child never waits on a
        // terminal.
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
        // A failed chdir or execve ends the child with 127, which the parent reports as the exit
        // status.
        if (::chdir(workDir.c_str()) != 0) ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A child killed by signal 9 reports 137; a normal exit reports its own status.
    return {std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed),
            duration(usage.ru_utime) + duration(usage.ru_stime), usage.ru_maxrss,
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

}  // namespace pzl::bench
