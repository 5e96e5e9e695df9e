// A fresh game directory for one test, removed afterwards, with whole-file helpers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "GameDir.h"

namespace pzl::test {

class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;

    const GameDir& dir() const { return dir_; }
    const std::filesystem::path& path() const { return dir_.path(); }

    // Writes the file exactly as given (no line-end conversion).
    void write(std::string_view name, std::string_view bytes) const;
    // The file's bytes; fails the test when it does not exist.
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;
    // The names of the files in the directory, sorted; the restore points' folder left out.
    std::string listing() const;

private:
    GameDir dir_;
};

// The game a tool finds after the menu program: the control file it writes for
// GAME.CFG (with the duplicate limit given) and the two databases.
void writeToolGame(const TempGameDir& game, std::string_view regular, std::string_view bonus,
                   std::string_view duplicateLimit = " 100");

// "Thing" as the category table holds it: filled with blanks to 20 characters.
inline constexpr std::string_view kThingSlot = "Thing               ";

// Numbered puzzle lines: PREFIX<from>,<category> to PREFIX<to>,<category>, each with CR LF.
std::string puzzles(std::string_view prefix, int from, int to, std::string_view category = "Thing");
// The first n: PREFIX1,Thing to PREFIXn,Thing.
std::string puzzles(std::string_view prefix, int n, std::string_view category = "Thing");

// A game configuration file of twelve items in which only the three the suite uses
// matter: item 6 the score-line count, item 7 the set size, item 9 the completion quota.
std::string gameConfig(std::string_view scoreLines, std::string_view setSize, std::string_view quota);

// Joins lines, each ended with CR LF.
std::string crlf(std::initializer_list<std::string_view> lines);

}  // namespace pzl::test
