// A small game for the end-to-end tests: set size 2, three score lines, a completion
// quota of 2 that its scores meet, and every file exactly as one rotation leaves it.
#pragma once

#include <map>
#include <string>

#include "TempGameDir.h"

namespace pzl::test {

using GameFiles = std::map<std::string, std::string>;

// The game's files in the middle of a period.
GameFiles smallGame();
// The same files after one rotation, byte for byte.
GameFiles smallGameRotated();
// The same files after an initialisation, byte for byte.
GameFiles smallGameInitialised();

void writeFiles(const TempGameDir& game, const GameFiles& files);
// The files with the one a session adds beside them: the control file while the menu's
// session lasts.
GameFiles withSessionFiles(GameFiles files, bool controlFile);

// PZLCNTL.DAT as PZLMAINT writes it for the command line game.cfg.
inline const std::string kControlFile = crlf({"GAME.CFG", " 600", " 100", " 35", " 100"});

}  // namespace pzl::test
