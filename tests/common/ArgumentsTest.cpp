// The command-line convention every program of the suite follows.
#include <gtest/gtest.h>

#include "Arguments.h"

namespace pzl {
namespace {

// The option table shared by both tests. The cases show that `--status` refuses a value
// ("--status=yes" is a problem) while `--restore` takes one. `kDirectoryOption` answers to `-C`
// and `--directory`, and both forms are read back through `value("--directory")`.
const KnownOption kOptions[] = {{"--status", 0, false, {}, {}}, {"--restore", 0, true, "ID", {}}, kDirectoryOption};

// Each word list is parsed on its own. The cases cover three ways to give a value: a separate
// word, `=`, and joined to `-C`. `--` ends the options, so "-odd.cfg" becomes an operand, but
// before it "-game.cfg" is an unknown option. Operands come back joined by one blank: {"my",
// "game.cfg"} gives "my game.cfg".
TEST(Arguments, OptionsOperandsAndProblems) {
    struct Case {
        std::vector<std::string> words;
        std::string problem;  // empty: parsed
        std::string operands = "";
        // An option that was never given reads as empty, so cases without a directory expect "".
        std::string directory = "";
    };
    const Case cases[] = {
        {{"game.cfg"}, "", "game.cfg"},
        {{"my", "game.cfg"}, "", "my game.cfg"},
        {{"-C", "/srv/tirzo", "--status", "game.cfg"}, "", "game.cfg", "/srv/tirzo"},
        {{"--directory=/srv/tirzo", "game.cfg"}, "", "game.cfg", "/srv/tirzo"},
        {{"-C/srv/tirzo", "game.cfg"}, "", "game.cfg", "/srv/tirzo"},
        {{"--directory", "/srv/tirzo", "--restore=7"}, "", "", "/srv/tirzo"},
        {{"--", "-odd.cfg"}, "", "-odd.cfg"},
        {{"-x"}, "unknown option -x"},
        {{"-game.cfg"}, "unknown option -game.cfg"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"-C"}, "--directory needs a value"},
        {{"--status=yes"}, "--status takes no value"},
    };
    for (const Case& c : cases) {
        auto parsed = parseArguments(c.words, kOptions);
        // A case that names a problem must get back exactly that message instead of `Arguments`.
        if (!c.problem.empty()) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.problem;
            EXPECT_EQ(std::get<std::string>(parsed), c.problem);
            continue;
        }
        // The streamed message is built only when the assertion fails, so the problem string is
        // read only when the parse did not give `Arguments`.
        ASSERT_TRUE(std::holds_alternative<Arguments>(parsed)) << std::get<std::string>(parsed);
        const Arguments& arguments = std::get<Arguments>(parsed);
        EXPECT_EQ(arguments.operandText(), c.operands);
        EXPECT_EQ(arguments.value("--directory"), c.directory);
    }
}

TEST(Arguments, HelpAndVersionInEitherForm) {
    for (const char* word : {"-h", "--help", "-V", "--version"}) {
        auto parsed = parseArguments(std::vector<std::string>{word, "game.cfg"}, kOptions);
        ASSERT_TRUE(std::holds_alternative<Arguments>(parsed)) << word;
        const Arguments& arguments = std::get<Arguments>(parsed);
        EXPECT_EQ(arguments.help || arguments.version, true) << word;
        // `word[1]` catches "-h" and `word[2]` catches "--help". For "-V", `word[2]` is the
        // terminator, and for "--version" it is 'v', so both version words expect help to be
        // false.
        EXPECT_EQ(arguments.help, word[1] == 'h' || word[2] == 'h') << word;
    }
}

}  // namespace
}  // namespace pzl
