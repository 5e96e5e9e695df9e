// The screen a tool is expected to show on the bare frame the menu left: the frame
// rows with texts laid over them, compared with FakeConsole::screen() or row(r).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Console.h"
#include "Screen.h"

namespace pzl::test {

class FramedScreen {
public:
    FramedScreen() {
        for (int r = 1; r <= kScreenRows; ++r) {
            std::string& line = rows_[static_cast<std::size_t>(r - 1)];
            line = r <= 20 ? frameRow(r) : std::string();
            line.resize(kScreenColumns, ' ');
        }
    }

    // Lays the text over the row from the column on, as writeAt would.
    FramedScreen& at(int row, int column, std::string_view text) {
        rows_[static_cast<std::size_t>(row - 1)].replace(static_cast<std::size_t>(column - 1), text.size(), text);
        return *this;
    }

    std::string row(int r) const { return rows_[static_cast<std::size_t>(r - 1)]; }
    // All rows joined by '\n', in the form of FakeConsole::screen().
    std::string text() const {
        std::string out;
        for (const auto& r : rows_) out += r + "\n";
        return out;
    }

private:
    std::array<std::string, kScreenRows> rows_;
};

// Row r of a screen in the form of FakeConsole::screen() (rows of 80 joined by '\n').
inline std::string screenTextRow(const std::string& screen, int r) {
    return screen.substr(static_cast<std::size_t>(r - 1) * (kScreenColumns + 1), kScreenColumns);
}

// What the body shows inside the frame, rows 6 to 15 trimmed and joined by one blank:
// a message wrapped over several rows reads as one line.
inline std::string bodyText(const std::string& screen) {
    std::string text;
    for (int r = 6; r <= 15; ++r) {
        std::string part = screenTextRow(screen, r).substr(6, 68);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

}  // namespace pzl::test
