// The session lock and root: the lock cannot be lost by deleting a file, a session that
// lost its directory writes nothing there, and root does not write into a directory
// another user controls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "DirSnapshot.h"
#include "SessionLock.h"
#include "TempGameDir.h"
#include "Transaction.h"

namespace pzl {
namespace {

constexpr uid_t kNobody = 65534;

// The lock is the directory's own: no file deleted or planted lets a second program in
// beside a session, and nothing is left in the directory.
TEST(SessionLock, NoFileDeletedOrPlantedLetsASecondProgramIn) {
    test::TempGameDir game;
    auto session = SessionLock::acquire(game.dir());
    ASSERT_TRUE(session);
    EXPECT_EQ(game.listing(), "");
    game.write("PZLMAINT.LCK", "");  // the lock file of an earlier version, then deleted
    std::filesystem::remove(game.path() / "PZLMAINT.LCK");
    EXPECT_FALSE(SessionLock::acquire(game.dir()));
    const pid_t child = ::fork();
    if (child == 0) ::_exit(SessionLock::acquire(game.dir()) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "another process took the lock";
}

// A session whose directory was moved away and replaced no longer holds the files at
// that path: its save is refused, and what it would have written is kept in a named file.
TEST(SessionLock, ASaveAfterTheDirectoryWasReplacedIsRefusedAndTheWorkKept) {
    test::TempGameDir parent;
    const std::filesystem::path path = parent.path() / "game";
    std::filesystem::create_directory(path);
    const GameDir dir(path);
    auto session = SessionLock::acquire(dir);
    ASSERT_TRUE(session);
    std::filesystem::rename(path, parent.path() / "moved");
    std::filesystem::create_directory(path);
    try {
        commitAs(dir, "puzzle entry", [&] { dir.replace("TIRZO.DAT", "TYPED,Thing\r\n"); });
        ADD_FAILURE() << "committed";
    } catch (const OperatorError& e) {
        const std::string said = e.what();
        EXPECT_EQ(said.rfind("The game directory " + path.string() + " was moved or replaced", 0), 0u) << said;
        EXPECT_NE(said.find("the new contents are kept in TIRZO.DAT.unsaved-"), std::string::npos) << said;
        EXPECT_NE(said.find("No file was changed."), std::string::npos) << said;
    }
    const auto files = test::dirSnapshot(path);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first.rfind("TIRZO.DAT.unsaved-", 0), 0u);
    EXPECT_EQ(files.begin()->second, "TYPED,Thing\r\n");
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
