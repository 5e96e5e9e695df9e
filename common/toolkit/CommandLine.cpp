/*
 * Process-level groundwork shared by the programs. It fills any closed standard descriptor with
 * /dev/null, finds the executable's folder through /proc/self/exe so that peers are started only
 * from there, and wraps a program's main so that any exception ends in one sentence on standard
 * error and status 2.
 */
#include "CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>

#include "EnvironmentSettings.h"
#include "Printable.h"
#include "SessionLock.h"

namespace pzl {

void holdStandardDescriptors() {
    // F_GETFD fails on a closed descriptor, and open takes the lowest free number, so going from 0
    // to 2 in order puts /dev/null exactly on each closed one.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
}

std::filesystem::path programFolder() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current directory is used.
    return ec ? std::filesystem::path(".") : self.parent_path();
}

bool canStartProgram(std::string_view name) {
    auto path = programFolder() / std::string(name);
    // X_OK alone also holds for a folder that can be searched; the regular-file test excludes
    // that.
    return ::access(path.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(path);
}

int guardedMain(std::string_view program, const std::function<int()>& main) {
    constexpr int kFault = 2;
    constexpr const char* kAfter =
        "No file is left half written: a change under way is completed or discarded when a program of the suite next "
        "starts.";
    const std::string name(program);
    // Said once, when the operator starts a program, not again at every hand-off, where
    // it would land on the screen the programs share.
    if (!sessionHandedOn())
        for (const std::string& problem : environmentProblems())
            std::fprintf(stderr, "%s: %s\n", name.c_str(), controlsEscaped(problem).c_str());
    try {
        return main();
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: stopped: the system gave it no more memory. %s\n", name.c_str(), kAfter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: stopped by a fault (%s). %s\n", name.c_str(), controlsEscaped(e.what()).c_str(),
                     kAfter);
    } catch (...) {
        std::fprintf(stderr, "%s: stopped by a fault of an unknown kind. %s\n", name.c_str(), kAfter);
    }
    return kFault;
}

}  // namespace pzl
