// The two puzzle databases: the file format, the list in memory, the load with its
// capacity check, the save, and the count line of the tools' menus.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameDir.h"
#include "GameFiles.h"

namespace pzl {

enum class PuzzleKind { Regular, Bonus };

// A category's length as a database holds it: a slot of the category file is 20
// characters, and the import takes a category of 3 to 20.
inline constexpr int kShortestCategory = 3, kLongestCategory = 20;

struct PuzzleRecord {
    std::string text;
    std::string category;
    bool operator==(const PuzzleRecord&) const = default;
};

// One puzzle line: text, comma, category, CR LF, each item quoted where it must be to
// read back whole. Throws OperatorError for a record that cannot be stored.
std::string puzzleLine(const PuzzleRecord& record);
// The same line without its CR LF, as the script options list a puzzle.
std::string puzzleItems(const PuzzleRecord& record);

class PuzzleDatabase {
public:
    // Only a whole database may be written back to its file: one that was never loaded
    // or that overflowed its limit holds less than the file.
    enum class State { NotLoaded, Whole, OverLimit };

    PuzzleDatabase(PuzzleKind kind, int limit);

    PuzzleKind kind() const { return kind_; }
    const char* fileName() const;
    int limit() const { return limit_; }
    State state() const { return state_; }
    bool isWhole() const { return state_ == State::Whole; }

    // The number of puzzles; limit + 1 after a capacity failure, as the menu shows it.
    int count() const;
    // The puzzle at a position from 1; positions above those held give an empty record.
    const PuzzleRecord& at(int position) const;
    const std::vector<PuzzleRecord>& records() const { return records_; }

    // Adds a puzzle at the end. Only a whole database takes new puzzles.
    void append(PuzzleRecord record);

    // Fills the list from file data; stops before the puzzle past the limit.
    // `afterEach` runs after every puzzle read (the regular load refreshes the clock).
    void loadFrom(std::string_view data, const std::function<void()>& afterEach = {});

private:
    PuzzleKind kind_;
    int limit_;
    State state_ = State::NotLoaded;
    std::vector<PuzzleRecord> records_;
};

// The file content of the records, one puzzle line each.
std::string databaseContent(const std::vector<PuzzleRecord>& records, std::size_t from = 0);

// Reads the database file into the list; false when the limit was exceeded.
// Throws OperatorError when the file is missing or unreadable.
bool readDatabase(const GameDir& dir, PuzzleDatabase& db, const std::function<void()>& afterEach = {});
// Replaces the database file's puzzles by the lines; an end-of-file mark and what follows
// it in the file are kept as they were.
void rewriteDatabase(const GameDir& dir, std::string_view fileName, std::string_view lines);
// Rewrites the file from the list, puzzles 1 to the count, atomically. `fileName`
// spells the name when it differs from the usual one (same file). Throws
// std::logic_error for a database that is not whole: nothing may be written from it.
void saveDatabase(const GameDir& dir, const PuzzleDatabase& db, std::string_view fileName = {});
// Why a database the load did not take whole cannot be used, or nothing when it can: it
// holds more than its limit, or (the bonus database) it was not read at all because the
// regular one did. `refused` says what is therefore not done ("Nothing was merged.").
std::optional<std::string> notReadWholeMessage(const PuzzleDatabase& db, const PuzzleDatabase& regular,
                                               std::string_view refused);

// The capacity message line: "The System Can Only Accept 600 Puzzles!".
std::string capacityMessage(int limit);

}  // namespace pzl
