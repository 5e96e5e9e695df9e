/*
 * Starts PZLMAINT on a pseudo-terminal, waits for its main menu and drains the menu's first
 * drawing. It then records everything sent to the terminal for the requested time. It reports CPU
 * use as a share of one core, the bytes sent, and how many times of day appeared and how many did
 * not match the local second in which they arrived.
 */
#include "MenuIdle.h"

#include <ctime>
#include <regex>
#include <stdexcept>
#include <string>

#include "GameFixture.h"
#include "PtyProcess.h"

namespace pzl::bench {
namespace {

// Formats local time as HH:MM:SS; the 16-byte buffer holds the 8 characters and the terminator.
std::string timeOfDay(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace

MenuIdleFigures measureMenuIdle(const std::filesystem::path& programs, double seconds) {
    WorkDir dir;
    writeFullGame(dir.path());
    PtyProcess menu(programs / "PZLMAINT", {kConfigName}, dir.path());
    if (!menu.waitFor("Choose a Menu Option", std::chrono::seconds(5)))
        throw std::runtime_error("the main menu did not appear");
    // Output from this first 200 ms is discarded, so the menu's own drawing is not counted as idle
    // traffic.
    menu.record(std::chrono::milliseconds(200));

    const auto before = menu.cpuTime();
    // For example, 2.5 seconds becomes 2500 ms.
    const auto wait = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    const auto arrivals = menu.record(wait);
    const auto used = menu.cpuTime() - before;

    // For example, 50 ms of CPU over a 10 s wait gives 0.5 percent.
    MenuIdleFigures figures{seconds, 100.0 * std::chrono::duration<double>(used) / std::chrono::duration<double>(wait),
                            0,       0,
                            0,       menu.peakMemoryKiB()};
    // Each time shown is compared with the time of day at which it reached the terminal.
    static const std::regex time("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    for (const auto& arrival : arrivals) {
        figures.bytesSent += arrival.text.size();
        for (std::sregex_iterator it(arrival.text.begin(), arrival.text.end(), time), end; it != end; ++it) {
            ++figures.clockUpdates;
            // Compared at one-second precision: a time written at 12:00:00.999 that is read at
            // 12:00:01.001 counts as stale.
            if (it->str() != timeOfDay(arrival.at)) ++figures.staleUpdates;
        }
    }
    return figures;
}

}  // namespace pzl::bench
