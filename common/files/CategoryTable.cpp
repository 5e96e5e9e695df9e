/*
 * Reads, fills and writes the fixed-width category records, where slot i sits at byte i ×
 * kSlotWidth from the offset dataStart gives. Every slot passes through padSlot before writing, so
 * a table always writes as exactly 30 × 20 bytes.
 */
#include "CategoryTable.h"

#include "FileTail.h"

namespace pzl {

std::string padSlot(std::string_view text) {
    // Cut first, then padded: "Place" becomes "Place" and 15 blanks, and a 25-character text keeps
    // its first 20.
    std::string slot(text.substr(0, kSlotWidth));
    slot.resize(kSlotWidth, ' ');
    return slot;
}

CategoryTable CategoryTable::defaults() {
    CategoryTable table;
    const char* names[] = {"Occupation", "Event", "Place", "People", "Person", "Thing", "Phrase"};
    for (std::size_t i = 0; i < table.slots.size(); ++i)
        table.slots[i] = i < std::size(names) ? padSlot(names[i]) : kEmptySlot;
    return table;
}

std::string CategoryTable::bytes() const {
    std::string out;
    // Padding again keeps the output at 600 bytes even when a caller stored a slot of another
    // length.
    for (const auto& slot : slots) out += padSlot(slot);
    return out;
}

CategoryTable loadCategoryTable(const GameDir& dir) {
    // An absent file reads as empty, so every slot becomes kEmptySlot.
    const std::string file = dir.readIfExists(kCategoryFile).value_or(std::string());
    const std::string_view content = std::string_view(file).substr(dataStart(file));
    CategoryTable table;
    for (std::size_t i = 0; i < table.slots.size(); ++i) {
        std::size_t offset = i * kSlotWidth;
        // A slot the file does not hold in full reads as empty.
        table.slots[i] =
            offset + kSlotWidth <= content.size() ? std::string(content.substr(offset, kSlotWidth)) : kEmptySlot;
    }
    return table;
}

void saveCategoryTable(const GameDir& dir, const CategoryTable& table) {
    std::string content = table.bytes();
    const std::string file = dir.readIfExists(kCategoryFile).value_or(std::string());
    const std::string_view old = std::string_view(file).substr(dataStart(file));
    // Old data longer than 600 bytes keeps its bytes past the table; shorter old data is simply
    // overwritten.
    if (old.size() > content.size()) content += old.substr(content.size());
    dir.replace(kCategoryFile, content);
}

}  // namespace pzl
