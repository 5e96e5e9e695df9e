// The 30 category slots as the entry and the editor list them: ten rows of three,
// each slot "(nn) " and its 20 characters, the second and third with two blanks before.
#pragma once

#include <string>

#include "CategoryTable.h"
#include "Console.h"

namespace pzl {

inline constexpr int kCategoryListRows = 10;

// Row `index` (0 to 9) of the list: slots 3 × index + 1 to 3 × index + 3, 79 characters.
std::string categoryListRow(const CategoryTable& table, int index);
// The ten rows from `firstRow` down, each written from column 1.
void showCategoryList(Console& console, const CategoryTable& table, int firstRow);

}  // namespace pzl
