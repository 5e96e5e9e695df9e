/*
 * Reads three environment variables, each into a value plus an optional problem message: unset
 * gives the default with no problem, valid text gives its value, and anything else gives a
 * fallback with a message built by notValid. environmentProblems gathers those messages by reading
 * every variable again.
 */
#include "EnvironmentSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "WholeNumber.h"

namespace pzl {
namespace {

std::optional<std::string_view> variable(const char* name) {
    const char* text = std::getenv(name);
    // Unset and set-but-empty differ here: an empty value is passed on to be parsed instead of
    // being taken as unset.
    if (text == nullptr) return std::nullopt;
    return std::string_view(text);
}

// "NAME=text is not what is wanted; what is done instead".
std::string notValid(std::string_view name, std::string_view text, std::string_view wanted, std::string_view instead) {
    return std::string(name) + "=" + std::string(text) + " is not " + std::string(wanted) + "; " + std::string(instead);
}

// Digits with at most one decimal point among or after them: no sign, no exponent, no
// hexadecimal, nothing a conversion would read as more than it shows.
std::optional<double> plainDecimal(std::string_view text) {
    // A leading point is refused, so ".5" fails while "0.5" passes; with only digits and points
    // allowed, no sign or exponent reaches the conversion.
    const bool plain = !text.empty() && text.front() != '.' && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.';
    }) && std::count(text.begin(), text.end(), '.') <= 1;
    if (!plain) return std::nullopt;
    double value = 0;
    // The fixed format and the end check make the whole text one fixed-point number; anything left
    // unread is refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Setting<int> restorePointsSetting() {
    constexpr char kName[] = "PZL_RESTORE_POINTS";
    const auto text = variable(kName);
    if (!text) return {kDefaultRestorePoints, std::nullopt};
    // A text wholeNumber refuses keeps every restore point instead of pruning to a number the
    // operator did not mean.
    if (const auto value = wholeNumber<int>(*text)) return {*value, std::nullopt};
    return {kEveryRestorePoint, notValid(kName, *text, "a whole number", "every restore point is kept")};
}

Setting<double> pauseScaleSetting() {
    constexpr char kName[] = "PZL_PAUSE_SCALE";
    const auto text = variable(kName);
    if (!text) return {1.0, std::nullopt};
    const auto value = plainDecimal(*text);
    // No lower bound is checked because a plain decimal cannot be negative; a value above the
    // limit, such as 250, falls back to 1.
    if (value && *value <= kLargestPauseScale) return {*value, std::nullopt};
    return {1.0, notValid(kName, *text, "a plain decimal number from 0 to 100", "1 is used")};
}

Setting<std::optional<TerminalCharset>> terminalCharsetSetting() {
    constexpr char kName[] = "PZL_TERMINAL_CHARSET";
    const auto text = variable(kName);
    if (!text) return {std::nullopt, std::nullopt};
    std::string name(*text);
    // Dashes are dropped and letters lowered, so "UTF-8", "utf8" and "Cp-437" all match.
    std::erase(name, '-');
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "utf8") return {TerminalCharset::Utf8, std::nullopt};
    if (name == "cp437") return {TerminalCharset::Cp437, std::nullopt};
    return {std::nullopt, notValid(kName, *text, "UTF-8 or CP437", "the locale's character set is used")};
}

std::vector<std::string> environmentProblems() {
    std::vector<std::string> problems;
    // The messages come in a fixed order: restore points, then pause scale, then terminal charset.
    for (auto problem : {restorePointsSetting().problem, pauseScaleSetting().problem, terminalCharsetSetting().problem})
        if (problem) problems.push_back(std::move(*problem));
    return problems;
}

}  // namespace pzl
