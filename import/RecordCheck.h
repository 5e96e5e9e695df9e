// The test every record of an import file must pass before anything is imported.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pzl {

inline constexpr int kImportTextMin = 5, kImportTextMax = 35;

// What is wrong with a record: the item at fault and the message shown beside it.
struct RecordFault {
    enum class Item { Puzzle, Category };
    Item item;
    std::string message;
};

// Nothing when the record may be imported. The puzzle is tested first and the category
// after it, so a record wrong in both is reported for its category.
std::optional<RecordFault> checkRecord(std::string_view text, std::string_view category);

}  // namespace pzl
