// How the entry and the category editor read an answer that names a category slot.
#pragma once

#include <optional>
#include <string_view>

namespace pzl {

// The slot a number answer names: its numeric value, unrounded, must lie from 1 to 30;
// the slot is that value rounded to the nearest whole number (2.5 gives 3).
std::optional<int> slotNumber(std::string_view answer);

// The entry's answer to "CATEGORY # or OTHER Name: ".
struct CategoryAnswer {
    enum class Kind { Refused, Slot, OtherName };
    Kind kind = Kind::Refused;
    int slot = 0;  // for Kind::Slot
};
// Refused when it begins with ".."; an other name when its value is 0 and it is longer
// than 3 characters; a slot when slotNumber accepts it; refused otherwise.
CategoryAnswer readCategoryAnswer(std::string_view answer);

}  // namespace pzl
