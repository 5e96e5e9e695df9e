#include "PeriodFiles.h"

#include <stdexcept>

#include "PlayFiles.h"

namespace pzl {
namespace {

// The queues and the rewritten databases come from the lists in memory, which must hold
// the whole files: a list cut at its limit would lose puzzles.
void requireWhole(const PuzzleDatabase& db) {
    if (!db.isWhole())
        throw std::logic_error(std::string(db.fileName()) + " is not loaded whole; no period file may be written from it");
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

std::optional<std::string> periodSettingsProblem(const GameConfig& config, const ControlSettings& settings) {
    const int setSize = config.setSize();
    if (setSize < 0 || setSize > settings.regularLimit)
        return "The set size in " + settings.configName + " (item 7) is " + config.setSizeText +
               "; it must be from 0 to " + std::to_string(settings.regularLimit) + ". No file was changed.";
    if (config.scoreLineCount() < 0)
        return "The score-line count in " + settings.configName + " (item 6) is " + config.scoreLineCountText +
               "; it must not be below 0. No file was changed.";
    return std::nullopt;
}

}  // namespace pzl
