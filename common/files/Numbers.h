// The text forms of numbers on the screen and in files, and the reading of numbers from text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pzl {

// Sign position, digits, one blank after: 600 -> " 600 ", -5 -> "-5 ".
std::string listNumber(int value);
// Sign position and digits: 600 -> " 600".
std::string numberText(int value);
// Number text right-aligned in four characters: 5 -> "   5".
std::string countField(int value);
// The digits alone: 0 -> "0".
std::string plainDigits(int value);

// The value of the decimal number with which the text begins after leading blanks
// (sign, digits, decimal point, exponent), fraction included; 0 when there is none.
double leadingValue(std::string_view text);
// The nearest 16-bit integer; halves round away from zero, values beyond the range
// stop at its ends.
std::int16_t toInt16(double value);
// A number read back from text: leadingValue converted to the nearest 16-bit integer.
std::int16_t readNumber(std::string_view text);

}  // namespace pzl
