// The floor of a durable rotation: the reads PZLEVENT makes, then ten new contents of the
// same sizes written beside their files, made durable, renamed over them, and the
// renames made durable by a flush of the folder. No checks, no journal, no formats: what
// any program doing this work all-or-nothing must at least spend. pzlbench times it
// beside PZLEVENT on a copy of the same game. With no argument the new contents are
// made durable by one flush of the file system (syncfs); with "own", each by its own
// fsync, which waits for nothing another program wrote.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string contentOf(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& name, const std::string& content, bool flush) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ok = ok && (!flush || ::fsync(fd) == 0);
    return ::close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool ownFiles = argc > 1 && std::string(argv[1]) == "own";
    const char* const reads[] = {"GAME.CFG",  "TIRZO.SCO", "TIRZO.DAT",    "BONUS.DAT",   "TIRZO.QUE",
                                 "BONUS.QUE", "TIRZO.HOF", "TIRZOQUE.OLD", "BONUSQUE.OLD"};
    const char* const writes[] = {"TIRZOQUE.OLD", "TIRZO.USR", "BONUSQUE.OLD", "TIRZO.HOF", "TIRZO.SCO",
                                  "TIRZO.QUE",    "TIRZO.DAT", "BONUS.QUE",    "BONUS.DAT", "TIRZO.SAV"};
    std::size_t bytes = 0;
    for (const char* name : reads) bytes += contentOf(name).size();

    // Each new content is the old one: the same sizes as the rotation's, near enough.
    std::vector<std::string> staged;
    for (const char* name : writes) {
        staged.push_back(std::string(".floor.") + name);
        if (!writeFile(staged.back(), contentOf(name) + "NONE\r\n", ownFiles)) return 1;
    }
    int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || (ownFiles ? ::fsync(dir) : ::syncfs(dir)) != 0) return 1;
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (::rename(staged[i].c_str(), writes[i]) != 0) return 1;
    if (::fsync(dir) != 0) return 1;
    std::printf("%zu bytes read, %zu files replaced\n", bytes, staged.size());
}
