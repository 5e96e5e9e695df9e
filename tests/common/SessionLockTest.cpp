// The session lock and root: a lock file left by a run as root stays usable by the
// game's user, and root does not write into a directory another user controls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "DirSnapshot.h"
#include "SessionLock.h"
#include "TempGameDir.h"

namespace pzl {
namespace {

constexpr uid_t kNobody = 65534;

TEST(SessionLock, ALockFileLeftByRootIsTakenByTheGamesUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to leave the file as root and run as another user";
    test::TempGameDir game;
    ::chmod(game.path().c_str(), 0755);
    { auto asRoot = SessionLock::acquire(game.dir()); }  // creates PZLMAINT.LCK, 0644, owned by root
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        try {
            ::_exit(SessionLock::acquire(game.dir()) ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(SessionLock, RootRefusesADirectoryThatAnotherUserControls) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root is refused";
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        const char* said;  // nothing: accepted
    };
    const Case cases[] = {
        {"owned by root, for root alone", 0, 0755, nullptr},
        {"owned by another user", kNobody, 0755, "which belongs to nobody (uid 65534)"},
        {"owned by root, writable by all", 0, 0777, "which other users may write to"},
    };
    for (const Case& c : cases) {
        test::TempGameDir game;
        ASSERT_EQ(::chown(game.path().c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(game.path().c_str(), c.mode), 0);
        const auto before = test::dirSnapshot(game.path());
        if (c.said == nullptr) {
            EXPECT_NO_THROW(SessionLock::refuseRootInForeignDirectory(game.dir(), "PZLMAINT")) << c.what;
            continue;
        }
        try {
            SessionLock::refuseRootInForeignDirectory(game.dir(), "PZLMAINT");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const OperatorError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("PZLMAINT is running as root in " + game.path().string() + ", " + c.said, 0), 0u)
                << message;
            EXPECT_NE(message.find("Nothing was written."), std::string::npos);
        }
        EXPECT_EQ(test::dirSnapshot(game.path()), before);
    }
}

}  // namespace
}  // namespace pzl
