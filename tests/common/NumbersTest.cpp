/*
 * Tests the number formats and number reading. `listNumber`, `numberText`, `countField` and
 * `plainDigits` place the same digits with different blanks. `leadingValue` reads the decimal
 * number at the start of a text and ignores what follows. `readNumber` rounds that value and
 * clamps it to the 16-bit range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Numbers.h"

namespace pzl {
namespace {

TEST(NumberForms, EveryFormOfTheUsualValues) {
    struct Case {
        int value;
        const char *list, *text, *count, *plain;
    };
    // For 42 the forms are " 42 " (blank before and after), " 42" (blank before), "  42"
    // (right-aligned to 4) and "42". For -5 the minus takes the place of the leading blank.
    const Case cases[] = {
        {0, " 0 ", " 0", "   0", "0"},         {5, " 5 ", " 5", "   5", "5"},   {42, " 42 ", " 42", "  42", "42"},
        {600, " 600 ", " 600", " 600", "600"}, {-5, "-5 ", "-5", "  -5", "-5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listNumber(c.value), c.list) << c.value;
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
        EXPECT_EQ(countField(c.value), c.count) << c.value;
        EXPECT_EQ(plainDigits(c.value), c.plain) << c.value;
    }
}

TEST(NumberForms, ListNumberReadsAsOneSentence) {
    // `listNumber` brings its own blanks, so it can sit between two words with no spaces added.
    EXPECT_EQ("The System Can Only Accept" + listNumber(600) + "Puzzles!", "The System Can Only Accept 600 Puzzles!");
}

TEST(ReadingNumbers, LeadingDecimalNumberToNearest16BitInteger) {
    struct Case {
        const char* text;
        double value;
        int rounded;
    };
    // Leading blanks and trailing text are ignored, and an exponent with no digits ("1e") reads as
    // its mantissa. `readNumber` rounds to the nearest integer (2.5 to 3, 2.4 to 2, .5 to 1) and
    // clamps to -32768..32767 (40000 gives 32767).
    const Case cases[] = {
        {" 600", 600, 600},
        {"2.5", 2.5, 3},
        {"abc", 0, 0},
        {"40000", 40000, 32767},
        {"-3", -3, -3},
        {"-40000", -40000, -32768},
        {"12 MONTHS", 12, 12},
        {"05", 5, 5},
        {"2.4", 2.4, 2},
        {"29.6", 29.6, 30},
        {"", 0, 0},
        {".5", 0.5, 1},
        {"1E2", 100, 100},
        {"+7", 7, 7},
        {"-", 0, 0},
        {"1e", 1, 1},
        // Past the range of a double: zero stays zero, anything else is the largest value.
        {"0e999", 0, 0},
        {"-0E400", 0, 0},
        {"9e999", std::numeric_limits<double>::max(), 32767},
        {"-1e400", -std::numeric_limits<double>::max(), -32768},
        {"1e-999", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(leadingValue(c.text), c.value) << c.text;
        EXPECT_EQ(readNumber(c.text), c.rounded) << c.text;
    }
    // A 401-digit mantissa, alone or with an exponent of -999 or 999, must still give a finite
    // value, never infinity or NaN.
    const std::string longDigits = "1" + std::string(400, '0');
    for (const std::string& text : {longDigits, longDigits + "e-999", "." + longDigits + "e999"})
        EXPECT_TRUE(std::isfinite(leadingValue(text))) << text;
}

}  // namespace
}  // namespace pzl
