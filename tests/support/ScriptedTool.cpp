#include "ScriptedTool.h"

#include <stdexcept>

#include "FakeConsole.h"
#include "FramedScreen.h"
#include "Screen.h"

namespace pzl::test {

std::string runScripted(std::string_view keys, const std::function<Outcome(Console&)>& tool, std::string_view lines) {
    FakeConsole console;
    for (char key : keys) {
        if (key == '|') {
            const auto end = lines.find('\n');
            console.line(std::string(lines.substr(0, end)));
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        } else {
            console.key(key == '~' ? Key::kEnter : static_cast<unsigned char>(key));
        }
    }
    drawFrame(console);
    try {
        tool(console);
    } catch (const FakeConsole::ScriptExhausted&) {
        // The tool waits for more keys than the script holds.
    } catch (const std::logic_error&) {
        // Likewise, when a key arrives where the tool now asks for a line.
    }
    std::string said;
    for (const std::string& shot : console.snapshots()) said += bodyText(shot) + " ";
    return said;
}

}  // namespace pzl::test
