// Pieces of PZLPUZZL's screen that the puzzle entry and the category editor share.
#pragma once

#include <string_view>

#include "Console.h"
#include "Screen.h"

namespace pzl {

inline constexpr int kEntryMessageRow = 18;

// Why a typed text is refused: written unquoted it would read back as other items, and
// quoted it cannot hold a double quote. A text that begins with a double quote is told
// so, since it has no comma or blank to drop.
std::string_view unstorableTextReason(std::string_view text);
// A slot of TIRZO.CAT edited by hand into a form no puzzle line can hold.
inline constexpr std::string_view kUnstorableSlot = "THAT CATEGORY CANNOT BE STORED WITH A PUZZLE";
inline constexpr std::string_view kCategoryTooLong = "A CATEGORY NAME HAS AT MOST 20 CHARACTERS";

// Row clear of each row from `first` to `last`.
void clearRows(Console& console, int first, int last);
// The reason for a refusal, centred on row 18 for 3 seconds; the caller then asks again.
void refuseOnMessageRow(Console& console, std::string_view message);
// A problem the operator must read: rows 6 to 22 are blanked first, so that no list is
// left half covered, then the message waits for the Continue prompt.
void showEntryProblem(Console& console, std::string_view message);

}  // namespace pzl
