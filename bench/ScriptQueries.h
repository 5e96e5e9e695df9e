// The script options that read a whole database, on a regular database far larger than
// the game's default limit: PZLPUZZL --list and --find, PZLDUPCK --list --similar.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace pzl::bench {

struct ScriptQueryFigure {
    std::string command;              // "PZLPUZZL --list"
    std::chrono::nanoseconds median;  // from the start to the end, its output going nowhere
};

struct ScriptQueryFigures {
    int runs;
    int puzzles;  // in TIRZO.DAT
    std::vector<ScriptQueryFigure> commands;
};

// Each command is run `runs` times, taking turns, on a terminal said to be UTF-8 (every
// byte converted). Throws when one ends with a status other than the one its data gives.
ScriptQueryFigures measureScriptQueries(const std::filesystem::path& programs, int runs);

}  // namespace pzl::bench
