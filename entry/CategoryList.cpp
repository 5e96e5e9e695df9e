/*
 * Builds the slot list as text rows, three slots to a row, and writes the rows down the screen.
 */
#include "CategoryList.h"

namespace pzl {

std::string categoryListRow(const CategoryTable& table, int index) {
    std::string row;
    // Index 2 gives slots 7, 8 and 9.
    for (int slot = 3 * index + 1; slot <= 3 * index + 3; ++slot) {
        if (slot % 3 != 1) row += "  ";
        // A one-digit number gets a blank after the parenthesis, so "( 7)" and "(12)" are the same
        // width.
        row += slot < 10 ? "( " : "(";
        row += std::to_string(slot) + ") " + padSlot(table.slot(slot));
    }
    return row;
}

void showCategoryList(Console& console, const CategoryTable& table, int firstRow) {
    for (int index = 0; index < kCategoryListRows; ++index)
        console.writeAt(firstRow + index, 1, categoryListRow(table, index));
}

}  // namespace pzl
