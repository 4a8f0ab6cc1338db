#pragma once

#include <string>

namespace quorvane {

// A finite, non-zero-or-zero double as its 15 significant decimal digits
// (rounded from the exact binary value, ties to even: decision 4) and the decimal exponent
// of the first digit: value = d.dddddddddddddd x 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // always 15 characters '0'-'9'
    int exponent = 0;
};

// The same digits without building a string: `digits` receives 15 characters.
// `roundedValue`, when given, receives the digits' own value as a double where
// that comes at no cost, and NaN otherwise.
void decimalDigitsOf(double value, char (&digits)[15], bool& negative, int& exponent,
                     double* roundedValue = nullptr);

DecimalDigits decimalDigitsOf(double value);

// Adds one unit in the last place of a digit string; returns true when the
// carry runs out of the front ("999" becomes "000" and the caller prepends a 1).
bool incrementDigits(std::string& digits);

}  // namespace quorvane
