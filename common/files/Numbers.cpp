#include "Numbers.h"

#include <cmath>
#include <limits>

namespace pzl {

std::string numberText(int value) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
    return (value < 0 ? "-" : " ") + digits;
}

std::string listNumber(int value) { return numberText(value) + " "; }

std::string countField(int value) {
    std::string text = numberText(value);
    return text.size() >= 4 ? text : std::string(4 - text.size(), ' ') + text;
}

std::string plainDigits(int value) { return std::to_string(value); }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Parsed by hand: the standard conversions depend on the locale and accept forms
// (hexadecimal, "inf") that an operator's answer never means.
double leadingValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    double value = 0;
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && isDigit(text[i]); ++i, scale /= 10) {
            value += (text[i] - '0') * scale;
            anyDigit = true;
        }
    }
    // Zero stays zero whatever its exponent, and a value past what a double holds is
    // the largest one: the reader never yields infinity or not-a-number, which would
    // slip through every range check.
    if (!anyDigit || value == 0) return 0;
    value = std::min(value, std::numeric_limits<double>::max());
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < text.size() && isDigit(text[j])) {
            int exponent = 0;
            for (; j < text.size() && isDigit(text[j]); ++j) exponent = std::min(exponent * 10 + (text[j] - '0'), 400);
            value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
            value = std::min(value, std::numeric_limits<double>::max());
        }
    }
    return negative ? -value : value;
}

std::int16_t toInt16(double value) {
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(value)) return 0;
    double rounded = std::round(value);  // halves away from zero
    if (rounded < low) return static_cast<std::int16_t>(low);
    if (rounded > high) return static_cast<std::int16_t>(high);
    return static_cast<std::int16_t>(rounded);
}

std::int16_t readNumber(std::string_view text) { return toInt16(leadingValue(text)); }

}  // namespace pzl
