// The suite as an operator receives it: manual pages that render without a warning, and
// an install into a fresh prefix that puts the programs side by side with their pages,
// where the installed menu still finds its tools.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PtyScreen.h"
#include "TempGameDir.h"

namespace pzl::test {
namespace {

namespace fs = std::filesystem;

// status stays -1 when the command cannot be started or did not exit normally.
struct CommandResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Wraps the path in single quotes for the shell and turns each quote inside into '\'', so a'b
// becomes 'a'\''b'.
std::string quoted(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Appends 2>&1 so the shell merges standard error into the one pipe read here; reading stops when
// fread returns 0.
CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // WIFEXITED and WEXITSTATUS take the command's own exit code from the wait status that pclose
    // returns.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> builtPrograms() {
    // PZL_BUILT_PROGRAMS is split on whitespace into program names.
    std::istringstream in(PZL_BUILT_PROGRAMS);
    std::vector<std::string> names;
    for (std::string name; in >> name;) names.push_back(name);
    return names;
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    // Any error ends the listing quietly, so a missing folder gives an empty set, which the pages
    // test then rejects.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

TEST(ManualPages, EveryPageRendersWithoutWarnings) {
    // Without groff the test is skipped rather than failed.
    if (runCommand("command -v groff").status != 0) GTEST_SKIP() << "groff is not installed";
    const std::set<std::string> pages = namesIn(fs::path(PZL_SOURCE_DIR) / "man");
    ASSERT_FALSE(pages.empty());
    for (const std::string& page : pages) {
        const fs::path file = fs::path(PZL_SOURCE_DIR) / "man" / page;
        // -ww turns on all warnings and -z discards the formatted output, so any text at all is a
        // warning or an error.
        const CommandResult rendered = runCommand("groff -man -ww -Tutf8 -z " + quoted(file));
        EXPECT_EQ(rendered.status, 0) << page;
        EXPECT_EQ(rendered.output, "") << page;
    }
}

// One install for the whole suite of tests below.
class InstalledSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The prefix folder and the install's result live on the heap for the whole suite: created
        // once here and deleted in TearDownTestSuite.
        prefix_ = new TempGameDir;
        install_ = new CommandResult(runCommand(std::string(PZL_CMAKE) + " --install " + quoted(PZL_BUILD_DIR) +
                                                " --prefix " + quoted(prefix_->path())));
    }
    static void TearDownTestSuite() {
        delete install_;
        delete prefix_;
    }
    // Every test stops at once, showing cmake's output, if the shared install failed.
    void SetUp() override { ASSERT_EQ(install_->status, 0) << install_->output; }

    static fs::path prefix() { return prefix_->path(); }

private:
    static inline TempGameDir* prefix_ = nullptr;
    static inline CommandResult* install_ = nullptr;
};

TEST_F(InstalledSuite, ProgramsStandTogetherWithTheirPagesAndTheSchedulingExamples) {
    const std::vector<std::string> programs = builtPrograms();
    // Each built program must also be executable and have its compressed page in man1.
    ASSERT_FALSE(programs.empty());
    // Exactly the programs: no benchmark, no test helper.
    EXPECT_EQ(namesIn(prefix() / "bin"), std::set<std::string>(programs.begin(), programs.end()));

    const fs::path man = prefix() / "share" / "man";
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        EXPECT_EQ(::access((prefix() / "bin" / program).c_str(), X_OK), 0);
        EXPECT_TRUE(fs::exists(man / "man1" / (program + ".1.gz")));
    }
    EXPECT_TRUE(fs::exists(man / "man7" / "pzl-suite.7.gz"));
    // The examples folder must hold these four files and no others.
    EXPECT_EQ(namesIn(prefix() / "share" / "doc" / "pzlsuite" / "examples"),
              (std::set<std::string>{"pzlevent.cron", "pzlevent.service", "pzlevent.timer", "pzlmaint-err.logrotate"}));
    // The unit runs the PZLEVENT installed here; the package carries its licence.
    std::ifstream unit(prefix() / "share" / "doc" / "pzlsuite" / "examples" / "pzlevent.service");
    // The unit's ExecStart must name PZLEVENT at its installed path in this prefix, followed by
    // GAME.CFG.
    const std::string text{std::istreambuf_iterator<char>(unit), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\nExecStart=" + (prefix() / "bin" / "PZLEVENT").string() + " GAME.CFG\n"), std::string::npos)
        << text;
    EXPECT_TRUE(fs::exists(prefix() / "share" / "doc" / "pzlsuite" / "copyright"));
    EXPECT_TRUE(fs::exists(prefix() / "share" / "doc" / "pzlsuite" / "changelog.gz"));
    EXPECT_TRUE(fs::exists(prefix() / "share" / "bash-completion" / "completions" / "PZLEVENT"));
}

// A tool the installed menu can start, with the header it writes on the frame.
struct Tool {
    const char* program;
    const char* key;
    const char* title;
    int titleColumn;
    int promptColumn;  // of "Enter Your Choice: ", once the tool's menu stands
};
// key is what the installed menu takes to start the tool; the two columns are where the title on
// row 3 and the prompt on row 18 stand.
constexpr Tool kTools[] = {
    {"PZLIMPRT", "3", "IMPORT PUZZLE FILES", 27, 27},
    {"PZLDUPCK", "4", "CHECK DATABASES FOR DUPLICATES", 24, 27},
    {"PZLRECYC", "5", "RECYCLE USED PUZZLES BACK INTO DATABASES", 20, 26},
    {"PZLCHANG", "1", "CREATE NEW PUZZLES/RESET FILES", 24, 27},
};

TEST_F(InstalledSuite, TheInstalledMenuStartsAToolBesideItAndComesBack) {
    const std::vector<std::string> programs = builtPrograms();
    auto built = [&](const char* name) { return std::ranges::find(programs, name) != programs.end(); };
    if (!built("PZLMAINT")) GTEST_SKIP() << "PZLMAINT is not built yet";
    // The first tool in kTools order that was built is the one started.
    const auto tool = std::ranges::find_if(kTools, [&](const Tool& t) { return built(t.program); });
    if (tool == std::end(kTools)) GTEST_SKIP() << "no tool is built yet";

    TempGameDir game;
    // A GAME.CFG with twelve items and two empty databases for the menu and the tool to read.
    game.write("GAME.CFG", crlf({"1", "2", "3", "4", "5", "2", "3", "8", "0", "10", "11", "12"}));
    game.write("TIRZO.DAT", "");
    game.write("BONUS.DAT", "");
    // Run from a folder that holds no program: the tools must come from beside PZLMAINT.
    PtyScreen screen(
        {.argv = {(prefix() / "bin" / "PZLMAINT").string(), "GAME.CFG"}, .directory = game.path().string()});
    // The menu is started by its installed path with the game folder as its working directory;
    // each step waits for text at a row and column and prints the screen on failure.
    ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
    screen.send(tool->key);
    ASSERT_TRUE(screen.waitForText(3, tool->titleColumn, tool->title)) << tool->program << "\n" << screen.screenText();
    ASSERT_TRUE(screen.waitForText(18, tool->promptColumn, "Enter Your Choice: ")) << screen.screenText();
    screen.send("x");
    ASSERT_TRUE(screen.waitForText(18, 30, "Choose a Menu Option")) << screen.screenText();
    screen.send("x");
    EXPECT_EQ(screen.waitForExit(), 0);
    // The round trip through menu and tool leaves no PZLCNTL.DAT in the game folder.
    EXPECT_FALSE(game.exists("PZLCNTL.DAT"));
}

}  // namespace
}  // namespace pzl::test
