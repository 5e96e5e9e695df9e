/*
 * Holds a puzzle database in memory and moves it to and from its file as text-category pairs, one
 * per CR LF line, written through encodeItem. loadFrom fills the records and marks OverLimit, with
 * limit records kept, once more are present. readDatabase reads only as much of the file as it
 * needs to decide that. saveDatabase refuses a database that was not loaded whole, and
 * rewriteDatabase replaces a file's lines while keeping its tail through withTailKept.
 */
#include "PuzzleDatabase.h"

#include <cerrno>
#include <stdexcept>

#include "FileTail.h"
#include "ItemReader.h"
#include "Numbers.h"

namespace pzl {

std::string puzzleItems(const PuzzleRecord& record) {
    auto text = encodeItem(record.text);
    auto category = encodeItem(record.category);
    // If either part cannot be encoded, the whole record is refused, and the operator is shown
    // both texts.
    if (!text || !category)
        throw OperatorError("The puzzle \"" + record.text + "\" in the category \"" + record.category +
                            "\" cannot be stored: a text that holds a comma or begins with a blank must not "
                            "also hold a double quote.");
    return *text + "," + *category;
}

std::string puzzleLine(const PuzzleRecord& record) { return puzzleItems(record) + "\r\n"; }

PuzzleDatabase::PuzzleDatabase(PuzzleKind kind, int limit) : kind_(kind), limit_(limit) {}

const char* PuzzleDatabase::fileName() const {
    return kind_ == PuzzleKind::Regular ? kRegularDatabase : kBonusDatabase;
}

int PuzzleDatabase::count() const {
    // An over-limit database keeps exactly limit records, so limit+1 marks it as over, not its
    // true size.
    return state_ == State::OverLimit ? limit_ + 1 : static_cast<int>(records_.size());
}

const PuzzleRecord& PuzzleDatabase::at(int position) const {
    // Positions are 1-based; one out of range gives a shared empty record rather than an error.
    static const PuzzleRecord empty;
    if (position < 1 || position > static_cast<int>(records_.size())) return empty;
    return records_[static_cast<std::size_t>(position - 1)];
}

void PuzzleDatabase::append(PuzzleRecord record) {
    // Appending is refused unless the database was loaded whole.
    if (!isWhole()) throw std::logic_error(std::string("puzzle added to an incomplete ") + fileName());
    records_.push_back(std::move(record));
}

void PuzzleDatabase::loadFrom(std::string_view data, const std::function<void()>& afterEach) {
    // Loading again resets the state, so an earlier OverLimit does not stay.
    records_.clear();
    state_ = State::Whole;
    ItemReader reader(data, BlankLines::AreSkipped);
    while (!reader.atEnd()) {
        // The check comes before the puzzle past the limit is read: a file far over the
        // limit costs no more than one puzzle too many.
        if (static_cast<int>(records_.size()) + 1 > limit_) {
            state_ = State::OverLimit;
            return;
        }
        // atEnd has just reported an item left, so readPair always has a value here; a missing
        // category reads as empty.
        auto pair = readPair(reader);
        records_.push_back({std::move(pair->first), std::move(pair->second)});
        // afterEach runs once for each record kept, never for the one that crossed the limit.
        if (afterEach) afterEach();
    }
}

std::string databaseContent(const std::vector<PuzzleRecord>& records, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < records.size(); ++i) out += puzzleLine(records[i]);
    return out;
}

namespace {

// True when the data holds `limit` records and something after them: the database is
// over its limit whatever else follows, so nothing more need be read.
bool holdsMoreThan(std::string_view data, int limit) {
    ItemReader reader(data, BlankLines::AreSkipped);
    // With limit 2 and "a,b\r\nc,d\r\ne,f", two pairs are read and the reader is not at its end,
    // so the result is true.
    for (int read = 0; read < limit; ++read)
        if (!readPair(reader)) return false;
    return !reader.atEnd();
}

}  // namespace

bool readDatabase(const GameDir& dir, PuzzleDatabase& db, const std::function<void()>& afterEach) {
    // The predicate is true while the data read so far does not yet prove the file over the limit.
    auto data = dir.readStart(db.fileName(), [&](std::string_view soFar) { return !holdsMoreThan(soFar, db.limit()); });
    // No data means the file is missing, and this is reported as ENOENT.
    if (!data) throw OperatorError(fileErrorMessage("read", dir.locate(db.fileName()), ENOENT));
    db.loadFrom(*data, afterEach);
    return db.isWhole();
}

std::optional<std::string> notReadWholeMessage(const PuzzleDatabase& db, const PuzzleDatabase& regular,
                                               std::string_view refused) {
    const std::string name = db.fileName();
    switch (db.state()) {
        case PuzzleDatabase::State::Whole: return std::nullopt;
        case PuzzleDatabase::State::OverLimit:
            return name + " holds more than " + std::to_string(db.limit()) + " puzzles and was not loaded whole. " +
                   std::string(refused) + " Trim " + name + " and start this program again.";
        // NotLoaded falls through to the message that blames the regular database.
        case PuzzleDatabase::State::NotLoaded: break;
    }
    return name + " was not read at start-up because " + regular.fileName() + " holds more than " +
           std::to_string(regular.limit()) + " puzzles. " + std::string(refused) + " Trim " + regular.fileName() +
           " and start this program again.";
}

// listNumber supplies the blanks around the number: 600 gives "…Accept 600 Puzzles!".
std::string capacityMessage(int limit) { return "The System Can Only Accept" + listNumber(limit) + "Puzzles!"; }

void rewriteDatabase(const GameDir& dir, std::string_view fileName, std::string_view lines) {
    dir.replace(fileName, withTailKept(lines, dir.readIfExists(fileName).value_or("")));
}

void saveDatabase(const GameDir& dir, const PuzzleDatabase& db, std::string_view fileName) {
    if (!db.isWhole())
        throw std::logic_error(std::string(db.fileName()) + " is not loaded whole and must not be written");
    // An empty fileName writes to the database's own file.
    rewriteDatabase(dir, fileName.empty() ? std::string_view(db.fileName()) : fileName, databaseContent(db.records()));
}

}  // namespace pzl
