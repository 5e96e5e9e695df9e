/*
 * Converts a command-line word with importedText, keeping only a string result and dropping any
 * other variant.
 */
#include "ArgumentText.h"

#include <variant>

#include "ImportEncoding.h"

namespace pzl {

std::optional<std::string> argumentText(std::string_view word) {
    auto text = importedText(word);
    if (auto* converted = std::get_if<std::string>(&text)) return std::move(*converted);
    return std::nullopt;
}

}  // namespace pzl
