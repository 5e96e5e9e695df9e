// PZLEVENT as a scheduled job starts it: empty environment, no standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "SessionLock.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

using test::crlf;

struct Finished {
    int status;
    std::string output;
};

Finished runProgram(const test::TempGameDir& game, const char* argument) {
    const char* binDir = std::getenv("PZL_BIN_DIR");
    EXPECT_NE(binDir, nullptr) << "PZL_BIN_DIR is not set";
    const std::string program = std::string(binDir ? binDir : ".") + "/PZLEVENT";
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::close(0);
        if (::chdir(game.path().c_str()) != 0) ::_exit(127);
        char* argv[] = {const_cast<char*>("PZLEVENT"), const_cast<char*>(argument), nullptr};
        char* envp[] = {nullptr};
        ::execve(program.c_str(), argv, envp);
        ::_exit(127);
    }
    ::close(out[1]);
    Finished finished{};
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) finished.output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

void writeGame(const test::TempGameDir& game) {
    game.write("game.cfg", crlf({"a", "b", "c", "d", "e", "1", "2", "h", "1", "j", "k", "l"}));
    game.write("TIRZO.DAT", crlf({"P1,Thing", "P2,Thing", "P3,Thing"}));
    game.write("BONUS.DAT", crlf({"B1,Thing"}));
    game.write("TIRZO.SCO", crlf({"ANN, 10 ,YY,N"}));
}

TEST(EventProgram, RotatesWithoutTerminalEnvironmentOrInput) {
    test::TempGameDir game;
    writeGame(game);
    auto run = runProgram(game, "game.cfg");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, 31), "\n>> Reading Configuration File\n");
    EXPECT_EQ(game.read("TIRZO.QUE"), crlf({"P1,Thing", "P2,Thing"}));
    EXPECT_EQ(game.read("TIRZO.DAT"), crlf({"P3,Thing"}));
    EXPECT_EQ(game.read("TIRZO.SCO"), crlf({std::string(30, '.') + ", 0 ,NN,N"}));
    EXPECT_FALSE(game.exists("PZLMAINT.ERR"));
}

TEST(EventProgram, ExitStatusesOfARefusalAndAConfigurationError) {
    test::TempGameDir game;
    writeGame(game);
    {
        auto menu = SessionLock::acquire(game.dir());  // held as a running menu holds it
        ASSERT_TRUE(menu);
        EXPECT_EQ(runProgram(game, "game.cfg").status, 1);
        EXPECT_FALSE(game.exists("TIRZO.QUE"));
        EXPECT_NE(game.read("PZLMAINT.ERR").find("in use by an operator session"), std::string::npos);
    }
    EXPECT_EQ(runProgram(game, "other.cfg").status, 2);
    EXPECT_NE(game.read("PZLMAINT.ERR").find("The file OTHER.CFG is missing"), std::string::npos);
}

}  // namespace
}  // namespace pzl
