// Checks the demo game directory byte by byte: it is what an operator (and
// scripts/demo.sh) starts from, so it must match what PZLINIT writes for the
// game configuration it holds, and every puzzle in it must read back whole.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// PZL_DEMO_DIR is supplied at build time as the path to the demo game directory.
const std::string kDemoDir = PZL_DEMO_DIR;

// A file that cannot be opened is reported as a failure but reads as empty, so the test goes on
// and its later checks also fail.
std::string readFile(const std::string& name) {
    std::ifstream in(kDemoDir + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name << " cannot be opened";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits a file into lines, each of which must end with CR LF; a lone CR or LF
// anywhere, or a last line without its end, is reported as a failure.
std::vector<std::string> readCrLfLines(const std::string& name) {
    const std::string content = readFile(name);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each pass takes the text up to the next CR LF and continues two bytes past it; an empty file
    // yields no lines.
    while (start < content.size()) {
        const std::size_t end = content.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << name << ": last line has no CR LF";
            // The unterminated tail is still returned, so counts and checks see every line.
            lines.push_back(content.substr(start));
            break;
        }
        std::string line = content.substr(start, end - start);
        // Any CR or LF left inside the part cut at a CR LF is one without its partner.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos)
            << name << " line " << lines.size() + 1 << " holds a lone CR or LF";
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

const std::array<std::string, 7> kDefaultCategories = {"Occupation", "Event", "Place", "People",
                                                       "Person",     "Thing", "Phrase"};

// Pads a name with blanks to 20 characters; every default name is shorter than that, so the count
// of blanks never goes below zero.
std::string padded(const std::string& name) { return name + std::string(20 - name.size(), ' '); }

bool isDefaultCategory(const std::string& category) {
    for (const auto& name : kDefaultCategories) {
        if (category == padded(name)) return true;
    }
    return false;
}

// Only upper-case letters, the blank and six punctuation marks pass, so a lower-case letter in a
// demo puzzle fails the check.
bool isPuzzleCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || c == ' ' || c == '\'' || c == '-' || c == '.' || c == '!' || c == '?' || c == '&';
}

// One puzzle line: text of 5 to 35 characters that reads back as one item,
// a single comma, and a default category padded to 20 characters.
std::string checkPuzzleLine(const std::string& file, std::size_t number, const std::string& line) {
    const std::string where = file + " line " + std::to_string(number) + " \"" + line + "\"";
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) {
        ADD_FAILURE() << where << ": no comma";
        // With no comma the whole line is returned as its text, so the caller still gets one entry
        // per line for counting and duplicate checks.
        return line;
    }
    EXPECT_EQ(line.find(',', comma + 1), std::string::npos) << where << ": more than one comma";
    const std::string text = line.substr(0, comma);
    const std::string category = line.substr(comma + 1);
    // Measured on the text alone, before the comma: "HIDDEN TREASURE" is 15 characters and passes,
    // "CAT" fails.
    EXPECT_GE(text.size(), 5u) << where;
    EXPECT_LE(text.size(), 35u) << where;
    EXPECT_FALSE(text.empty() || text.front() == ' ') << where << ": text begins with a blank";
    EXPECT_NE(text.back(), ' ') << where << ": text ends with a blank";
    for (char c : text) {
        EXPECT_TRUE(isPuzzleCharacter(c)) << where << ": character '" << c << "'";
    }
    EXPECT_EQ(category.size(), 20u) << where;
    EXPECT_TRUE(isDefaultCategory(category)) << where << ": not a default category";
    return text;
}

std::vector<std::string> puzzleTexts(const std::string& file) {
    std::vector<std::string> texts;
    const auto lines = readCrLfLines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) texts.push_back(checkPuzzleLine(file, i + 1, lines[i]));
    return texts;
}

// Items are numbered from 1, so item 7 is lines[6]; at() throws on a short file, which is why the
// callers first assert 12 lines.
int configValue(const std::vector<std::string>& lines, std::size_t item) { return std::stoi(lines.at(item - 1)); }

TEST(DemoFiles, EveryTextLineEndsWithCrLf) {
    for (const char* name :
         {"GAME.CFG", "TIRZO.QUE", "TIRZO.DAT", "BONUS.QUE", "BONUS.DAT", "TIRZO.USR", "TIRZO.SCO", "TIRZO.SAV"}) {
        SCOPED_TRACE(name);
        const auto lines = readCrLfLines(name);
        EXPECT_FALSE(lines.empty());
    }
}

TEST(DemoFiles, GameConfigHoldsOneItemPerLineWithTheDemoValues) {
    const auto lines = readCrLfLines("GAME.CFG");
    ASSERT_EQ(lines.size(), 12u);
    // One value a line, none that the item reader would split or join: then item n is line n.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_FALSE(lines[i].empty());
        EXPECT_EQ(lines[i].find_first_of(",\""), std::string::npos);
        EXPECT_NE(lines[i].front(), ' ');
    }
    // lines[5] is item 6, lines[6] item 7 and lines[8] item 9, matching the configValue calls
    // below.
    EXPECT_EQ(lines[5], "10");  // score-line count
    EXPECT_EQ(lines[6], "10");  // set size
    EXPECT_EQ(lines[8], "3");   // completion quota
}

TEST(DemoFiles, QueuesHoldOneSetAndOneBonusPuzzle) {
    const auto config = readCrLfLines("GAME.CFG");
    ASSERT_EQ(config.size(), 12u);
    // The regular queue holds exactly one set, as many puzzles as item 7 gives, which is 10 in the
    // demo.
    EXPECT_EQ(puzzleTexts("TIRZO.QUE").size(), static_cast<std::size_t>(configValue(config, 7)));
    EXPECT_EQ(puzzleTexts("BONUS.QUE").size(), 1u);
}

TEST(DemoFiles, DatabasesHoldEnoughValidPuzzlesForFurtherRotations) {
    const auto config = readCrLfLines("GAME.CFG");
    ASSERT_EQ(config.size(), 12u);
    const auto setSize = static_cast<std::size_t>(configValue(config, 7));
    // At least three sets' worth of regular puzzles, so several more rotations can draw from the
    // database.
    EXPECT_GE(puzzleTexts("TIRZO.DAT").size(), 3 * setSize);
    EXPECT_GE(puzzleTexts("BONUS.DAT").size(), 3u);
}

TEST(DemoFiles, NoPuzzleTextOccursTwiceWithinRegularOrBonus) {
    const std::array<std::array<const char*, 2>, 2> groups = {{{"TIRZO.QUE", "TIRZO.DAT"}, {"BONUS.QUE", "BONUS.DAT"}}};
    for (const auto& group : groups) {
        // One set per group: a text may occur once across a queue and its database together, while
        // regular and bonus are checked apart.
        std::set<std::string> seen;
        for (const char* file : group) {
            for (const auto& text : puzzleTexts(file)) {
                EXPECT_TRUE(seen.insert(text).second) << text << " occurs twice (seen again in " << file << ")";
            }
        }
    }
}

TEST(DemoFiles, CategoryFileHoldsTheDefaultTable) {
    std::string expected;
    for (const auto& name : kDefaultCategories) expected += padded(name);
    // Slots 8 to 30 are 23 unused slots of 20 dots; with the 7 defaults that makes 30 slots of 20,
    // that is 600 bytes.
    for (int slot = 8; slot <= 30; ++slot) expected += std::string(20, '.');
    ASSERT_EQ(expected.size(), 600u);
    EXPECT_EQ(readFile("TIRZO.CAT"), expected);
}

TEST(DemoFiles, ScoreFileHoldsPlaceholderLinesForTheConfiguration) {
    const auto config = readCrLfLines("GAME.CFG");
    ASSERT_EQ(config.size(), 12u);
    // With the demo set size of 10, each placeholder line is 30 dots, ", 0 ," (5), ten N and ",N"
    // with CR LF (4): 49 bytes.
    const std::string line = std::string(30, '.') + ", 0 ," + std::string(configValue(config, 7), 'N') + ",N\r\n";
    std::string expected;
    for (int i = 0; i < configValue(config, 6); ++i) expected += line;
    EXPECT_EQ(readFile("TIRZO.SCO"), expected);
    // 10 score lines of 49 bytes each give 490.
    EXPECT_EQ(expected.size(), 490u);
}

TEST(DemoFiles, ResetFilesHoldExactlyTheirPlaceholders) {
    struct Case {
        const char* name;
        std::string content;
        std::size_t size;
    };
    const Case cases[] = {
        {"TIRZO.USR", "NONE,00/00/00,0\r\n", 17},
        {"TIRZO.SAV", "NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 \r\n", 37},
        {"TIRZO.HOF", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = readFile(c.name);
        EXPECT_EQ(content.size(), c.size);
        EXPECT_EQ(content, c.content);
    }
}

TEST(DemoFiles, NoLeftoversOfAPlayedPeriod) {
    // A fresh initialisation writes no archives, no control file and no error log.
    for (const char* name : {"TIRZOQUE.OLD", "BONUSQUE.OLD", "PZLCNTL.DAT", "PZLMAINT.ERR"}) {
        // An ifstream that fails to open the name shows the file is absent.
        std::ifstream in(kDemoDir + "/" + name);
        EXPECT_FALSE(in.good()) << name << " should not be in the demo directory";
    }
}

}  // namespace
