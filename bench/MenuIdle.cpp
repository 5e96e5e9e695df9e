#include "MenuIdle.h"

#include <cstdlib>
#include <stdexcept>

#include "PtyProcess.h"

namespace pzl::bench {

MenuIdleFigures measureMenuIdle(const std::filesystem::path& programs, double seconds) {
    char pattern[] = "/tmp/pzlbench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    std::filesystem::path dir = pattern;

    PtyProcess menu(programs / "PZLMAINT", {"GAME.CFG"}, dir);
    if (!menu.waitFor("Choose a Menu Option", std::chrono::seconds(5)))
        throw std::runtime_error("the main menu did not appear");
    menu.drain(std::chrono::milliseconds(200));
    auto before = menu.cpuTime();
    auto wait = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    std::size_t bytes = menu.drain(wait);
    auto used = menu.cpuTime() - before;
    menu.send("x");
    menu.drain(std::chrono::milliseconds(300));
    std::filesystem::remove_all(dir);
    return {seconds, 100.0 * static_cast<double>(used.count()) / static_cast<double>(wait.count() * 1000), bytes};
}

}  // namespace pzl::bench
