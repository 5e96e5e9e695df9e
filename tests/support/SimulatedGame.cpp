/*
 * Plays the game's side of the score file: writeCompletion puts a completed score line before
 * TIRZO.SCO's content, either truncating and rewriting the file through a descriptor or writing
 * TIRZO.SC$ and renaming it over. completionKept then looks for the player's name in the hall of
 * fame and the score file.
 */
#include "SimulatedGame.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace pzl::test {
namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void writeCompletion(const std::filesystem::path& dir, std::string_view player, GameWrite how) {
    const std::filesystem::path scores = dir / "TIRZO.SCO";
    // The old content is read first; a missing file reads as empty, so the new line becomes the
    // whole file.
    const std::string content = std::string(player) + ", 900 ,YYY,N\r\n" + contentOf(scores);
    if (how == GameWrite::InPlace) {
        const int fd = ::open(scores.c_str(), O_WRONLY | O_TRUNC | O_CREAT, 0644);
        // A failed open is ignored and the file is left as it was.
        if (fd >= 0) {
            (void)!::write(fd, content.data(), content.size());
            ::close(fd);
        }
        return;
    }
    const std::filesystem::path fresh = dir / "TIRZO.SC$";
    std::ofstream(fresh, std::ios::binary) << content;
    // The rename replaces TIRZO.SCO in one step within the directory; a handle still open on the
    // old file keeps reading the old bytes.
    std::filesystem::rename(fresh, scores);
}

bool completionKept(const std::filesystem::path& dir, std::string_view player) {
    // A plain substring search: a name contained in another name also counts as kept.
    return contentOf(dir / "TIRZO.HOF").find(player) != std::string::npos ||
           contentOf(dir / "TIRZO.SCO").find(player) != std::string::npos;
}

}  // namespace pzl::test
