/*
 * Sorts a typed category answer into a slot, an other name or a refusal, using leadingValue for
 * the number.
 */
#include "CategoryAnswer.h"

#include "CategoryTable.h"
#include "Numbers.h"

namespace pzl {

std::optional<int> slotNumber(std::string_view answer) {
    const double value = leadingValue(answer);
    if (value < 1 || value > kCategorySlots) return std::nullopt;
    return toInt16(value);
}

CategoryAnswer readCategoryAnswer(std::string_view answer) {
    using Kind = CategoryAnswer::Kind;
    if (answer.starts_with("..")) return {Kind::Refused};
    // "SPORTS" has value 0 and more than 3 characters, so it is a name; "0" or "AB" go on to
    // slotNumber and are refused.
    if (leadingValue(answer) == 0 && answer.size() > 3) return {Kind::OtherName};
    if (auto slot = slotNumber(answer)) return {Kind::Slot, *slot};
    return {Kind::Refused};
}

}  // namespace pzl
