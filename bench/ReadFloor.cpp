// The floor of a tool's start-up: a program that starts, reads the two databases whole,
// says so, and does nothing else. pzlbench starts it as it starts the tools and times it
// beside them; like a tool at its menu, it then waits until it is ended.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main() {
    std::size_t bytes = 0;
    for (const char* name : {"TIRZO.DAT", "BONUS.DAT"}) {
        std::ifstream in(name, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += content.size();
    }
    std::printf("FILES READ: %zu bytes\r\n", bytes);
    std::fflush(stdout);
    std::getchar();
}
