// The 30 category slots of TIRZO.CAT, fixed records of 20 bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "GameDir.h"

namespace pzl {

inline constexpr char kCategoryFile[] = "TIRZO.CAT";
inline constexpr int kCategorySlots = 30;
inline constexpr int kSlotWidth = 20;
inline const std::string kEmptySlot(kSlotWidth, '.');

struct CategoryTable {
    std::array<std::string, kCategorySlots> slots;  // slot n at index n - 1, 20 bytes each

    // The seven default names, then the empty-slot marker.
    static CategoryTable defaults();
    std::string bytes() const;  // the 600 bytes of records 1 to 30
};

// The text filled with blanks or cut to exactly 20 characters.
std::string padSlot(std::string_view text);

// Records 1 to 30; slots missing from a short or absent file read as the empty-slot marker.
CategoryTable loadCategoryTable(const GameDir& dir);
// Writes records 1 to 30 over the first 600 bytes, keeping any bytes beyond them.
void saveCategoryTable(const GameDir& dir, const CategoryTable& table);

}  // namespace pzl
