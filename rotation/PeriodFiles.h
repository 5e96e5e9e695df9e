// The files a new playing period starts with, written by the set rotation and by the
// initialisation alike: one writer each, so that both write the same bytes.
#pragma once

#include <string>

#include "GameDir.h"
#include "PuzzleDatabase.h"
#include "Settings.h"

namespace pzl {

// TIRZO.USR: the one placeholder line.
void writeUserFile(const GameDir& dir);
// TIRZO.SCO: `lines` placeholder score lines with `setSize` letters N each.
void writeScoreFile(const GameDir& dir, int lines, int setSize);
// TIRZO.QUE: regular positions 1 to the set size.
void writeRegularQueue(const GameDir& dir, const PuzzleDatabase& regular, int setSize);
// TIRZO.DAT: regular positions set size + 1 to the count.
void rewriteRegularDatabase(const GameDir& dir, const PuzzleDatabase& regular, int setSize);
// BONUS.QUE: bonus position 1.
void writeBonusQueue(const GameDir& dir, const PuzzleDatabase& bonus);
// BONUS.DAT: bonus positions 2 to the count.
void rewriteBonusDatabase(const GameDir& dir, const PuzzleDatabase& bonus);
// TIRZO.SAV: the one placeholder line.
void writeSavedGameFile(const GameDir& dir);

}  // namespace pzl
