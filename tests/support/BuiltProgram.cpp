/*
 * Runs a built program as a child process for tests. It finds the program under PZL_BIN_DIR,
 * forks, sends stdout and stderr into pipes, closes stdin, changes into the given directory, and
 * execs it with exactly the given environment. The parent collects both streams until they close
 * or ten seconds pass, then reaps the child and returns its exit status.
 */
#include "BuiltProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace pzl::test {

ProgramResult runBuiltProgram(const std::string& program, const std::filesystem::path& directory,
                              const std::vector<std::string>& arguments, std::vector<std::string> environment) {
    ProgramResult result;
    // A missing PZL_BIN_DIR is recorded as a failure, but the run still falls back to the current
    // directory.
    const char* binDir = std::getenv("PZL_BIN_DIR");
    EXPECT_NE(binDir, nullptr) << "PZL_BIN_DIR is not set";
    const std::string path = std::string(binDir ? binDir : ".") + "/" + program;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, which must stay alive until execve.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& setting : environment) envp.push_back(setting.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    // O_CLOEXEC keeps the pipe ends out of the exec'd program. dup2 clears the flag on descriptors
    // 1 and 2, so those survive.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(0);
        // Setup failures exit with 126 and a failed exec with 127, so the two can be told apart in
        // the status.
        if (::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) ::_exit(126);
        if (::chdir(directory.c_str()) != 0) ::_exit(126);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    // Both pipes are read as the data comes, so that neither can fill up and stall the program.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.output, &result.errors};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A timeout or poll error leaves the loop with streams still open, which is treated as a
        // hang below.
        if (left.count() <= 0 || ::poll(fds, 2, static_cast<int>(left.count())) <= 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            // A read of 0 (end of stream) or an error closes that stream.
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);
    int status = 0;
    // A hung child is killed and reaped; its status is left at the default in the result.
    if (open > 0) {
        ADD_FAILURE() << program << " did not end within ten seconds";
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return result;
    }
    ::waitpid(pid, &status, 0);
    // A child ended by a signal reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace pzl::test
