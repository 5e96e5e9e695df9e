#include "PeriodFiles.h"

#include <stdexcept>

#include "PlayFiles.h"

namespace pzl {
namespace {

// The queues and the rewritten databases come from the lists in memory, which must hold
// the whole files: a list cut at its limit would lose puzzles.
void requireWhole(const PuzzleDatabase& db) {
    if (!db.isWhole())
        throw std::logic_error(std::string(db.fileName()) +
                               " is not loaded whole; no period file may be written from it");
}

}  // namespace

void writeUserFile(const GameDir& dir) { dir.replace(kUserFile, userFileContent()); }

void writeScoreFile(const GameDir& dir, int lines, int setSize) {
    dir.replace(kScoreFile, scoreFileContent(lines, setSize));
}

void writeRegularQueue(const GameDir& dir, const PuzzleDatabase& regular, int setSize) {
    requireWhole(regular);
    dir.replace(kRegularQueue, puzzleLines(regular, 1, setSize));
}

void rewriteRegularDatabase(const GameDir& dir, const PuzzleDatabase& regular, int setSize) {
    requireWhole(regular);
    rewriteDatabase(dir, kRegularDatabase, puzzleLines(regular, setSize + 1, regular.count()));
}

void writeBonusQueue(const GameDir& dir, const PuzzleDatabase& bonus) {
    requireWhole(bonus);
    dir.replace(kBonusQueue, puzzleLines(bonus, 1, 1));
}

void rewriteBonusDatabase(const GameDir& dir, const PuzzleDatabase& bonus) {
    requireWhole(bonus);
    rewriteDatabase(dir, kBonusDatabase, puzzleLines(bonus, 2, bonus.count()));
}

void writeSavedGameFile(const GameDir& dir) { dir.replace(kSavedGameFile, savedGameContent()); }

}  // namespace pzl
