/*
 * Screen helpers for the entry and the editor: refusal reasons, row clearing, a centred message
 * shown for a short time, and a problem shown over a blanked work area.
 */
#include "EntryScreen.h"

namespace pzl {

std::string_view unstorableTextReason(std::string_view text) {
    if (text.starts_with('"')) return "A TEXT MUST NOT BEGIN WITH A \"";
    return "A \" IS ONLY ALLOWED INSIDE A TEXT WITH NO COMMA AND NO LEADING BLANK";
}

void clearRows(Console& console, int first, int last) {
    for (int row = first; row <= last; ++row) clearRow(console, row);
}

void refuseOnMessageRow(Console& console, std::string_view message) {
    clearRow(console, kEntryMessageRow);
    // Centring example: a 19-character message starts at column 1 + (79 − 19) / 2 = 31.
    console.writeAt(kEntryMessageRow, 1 + static_cast<int>(79 - message.size()) / 2, message);
    console.pause(3);
}

void showEntryProblem(Console& console, std::string_view message) {
    clearRows(console, 6, 22);
    showProblem(console, kEntryWorkArea, message);
}

}  // namespace pzl
