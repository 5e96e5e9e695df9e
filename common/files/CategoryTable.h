// The 30 category slots of TIRZO.CAT, fixed records of 20 bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "GameDir.h"
#include "GameFiles.h"

namespace pzl {

inline constexpr int kCategorySlots = 30;
inline constexpr int kSlotWidth = 20;
inline const std::string kEmptySlot(kSlotWidth, '.');

struct CategoryTable {
    std::array<std::string, kCategorySlots> slots;  // slot n at index n - 1, 20 bytes each

    // Slot n (1 to 30). A number from outside that is no slot is a fault of the caller,
    // caught here (std::out_of_range) before any byte outside the table is touched.
    std::string& slot(int n) { return slots.at(static_cast<std::size_t>(n - 1)); }
    const std::string& slot(int n) const { return slots.at(static_cast<std::size_t>(n - 1)); }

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
