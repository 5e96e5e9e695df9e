/*
 * Gives each test its own directory under the system temp folder, created by mkdtemp and wrapped
 * in a GameDir, and deletes the whole tree when the object goes away. Files are written and read
 * as raw bytes, so CR LF line ends reach the code under test unchanged. The free helpers build
 * file contents. crlf ends each line with CR LF. puzzles numbers puzzle lines. gameConfig places
 * the three items the suite reads into a twelve-item file. writeToolGame writes the control file
 * and both databases in one call.
 */
#include "TempGameDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace pzl::test {
namespace {

std::filesystem::path makeTempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own writable buffer is passed
    // and then returned as the new path.
    std::string pattern = (std::filesystem::temp_directory_path() / "pzltest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

TempGameDir::TempGameDir() : dir_(makeTempDir()) {}

TempGameDir::~TempGameDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_.path(), ignored);
}

void TempGameDir::write(std::string_view name, std::string_view bytes) const {
    // trunc makes a second write replace the file rather than extend it.
    std::ofstream out(path() / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempGameDir::read(std::string_view name) const {
    std::ifstream in(path() / std::string(name), std::ios::binary);
    // EXPECT rather than ASSERT, so the test goes on and receives an empty string.
    EXPECT_TRUE(in.good()) << "missing file " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempGameDir::exists(std::string_view name) const { return std::filesystem::exists(path() / std::string(name)); }

std::string TempGameDir::listing() const {
    std::vector<std::string> names;
    // Directory order is unspecified, so names are collected and sorted below to give a listing
    // that tests can compare directly.
    for (const auto& entry : std::filesystem::directory_iterator(path()))
        if (entry.path().filename() != ".pzlrestore") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += n + "\n";
    return out;
}

void writeToolGame(const TempGameDir& game, std::string_view regular, std::string_view bonus,
                   std::string_view duplicateLimit) {
    // The duplicate limit is the fifth line of the control file; the default " 100" keeps the
    // leading blank like the other numbers.
    game.write("PZLCNTL.DAT", crlf({"GAME.CFG", " 600", " 100", " 35", duplicateLimit}));
    game.write("TIRZO.DAT", regular);
    game.write("BONUS.DAT", bonus);
}

std::string gameConfig(std::string_view scoreLines, std::string_view setSize, std::string_view quota) {
    return crlf({"a", "b", "c", "d", "e", scoreLines, setSize, "h", quota, "j", "k", "l"});
}

std::string puzzles(std::string_view prefix, int from, int to, std::string_view category) {
    std::string out;
    // The range is inclusive: from 2 to 3 with prefix "P" gives "P2,Thing\r\nP3,Thing\r\n", and
    // from greater than to gives an empty string.
    for (int i = from; i <= to; ++i)
        out += std::string(prefix) + std::to_string(i) + "," + std::string(category) + "\r\n";
    return out;
}

std::string puzzles(std::string_view prefix, int n, std::string_view category) {
    return puzzles(prefix, 1, n, category);
}

std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (auto l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace pzl::test
