// The game, which plays on while the suite works: a player's completion written into
// TIRZO.SCO as the game writes it, rewritten in place through a handle or replaced by a
// new file, at whatever moment of an operation a test chooses.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pzl::test {

enum class GameWrite { InPlace, ByReplacing };

// Puts the player's completed score line at the head of TIRZO.SCO, as it is now.
void writeCompletion(const std::filesystem::path& dir, std::string_view player, GameWrite how);

// True when the player's completion was not lost: credited in the hall of fame, or
// still in the score file for the next period.
bool completionKept(const std::filesystem::path& dir, std::string_view player);

}  // namespace pzl::test
