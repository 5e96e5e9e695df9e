// The one reader of whole numbers that the suite keeps in its own records (journal,
// restore points, descriptors passed on, settings): digits only, the whole text, no
// sign, no blank, nothing past the type's range.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace pzl {

template <typename Number = unsigned long long>
std::optional<Number> wholeNumber(std::string_view text, int base = 10) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace pzl
