#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "engine/numbers/powers_of_ten.h"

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

// The cheap way to the same digits, for 1E-4 <= magnitude < 1E15: the value
// scaled by one exact power of ten to a whole number of 15 digits,
// 10^14 <= whole < 10^15, with the decimal exponent of its first digit. False
// where that cannot tell: outside the range, and near a halfway point, where
// only the exact value decides. The rounding may carry the exponent to 15
// (999999999999999.9 gives 1E+15). In line, because the one-scan evaluator
// rounds every operation with it.
//
// The product is off the exact one by at most 1/16 (it is below 2^50), so
// unless it lies near a halfway point, rounding it to the nearest whole number
// gives exactly the correctly rounded 15 digits, ties to even as the result
// text has them (decision 4).
inline bool fifteenDigitsQuickly(double magnitude, std::uint64_t& whole, int& exponent) {
    if (!(magnitude >= 1e-4 && magnitude < 1e15)) return false;
    // A first guess at the decimal exponent from the binary one (the value is a
    // normal double here); it may be one too low, which the check below mends.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int binaryExponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    int e = (binaryExponent * 78913) >> 18;  // floor(binaryExponent * log10(2))
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int scale = 14 - e;
        if (scale < 0 || scale > 22) return false;
        const double scaled = magnitude * kPowersOfTen[scale];
        const auto truncated = static_cast<std::uint64_t>(scaled);
        const double fraction = scaled - static_cast<double>(truncated);
        if (fraction > 0.375 && fraction < 0.625) return false;  // too near a tie to tell
        std::uint64_t n = truncated + (fraction >= 0.5 ? 1 : 0);
        if (n < kWholePowersOfTen[14]) {  // the guess was one too high
            --e;
            continue;
        }
        if (n >= kWholePowersOfTen[15]) {
            if (n != kWholePowersOfTen[15]) {  // the guess was one too low
                ++e;
                continue;
            }
            n /= 10;  // 9.99...95 rounded up to 10
            ++e;
        }
        whole = n;
        exponent = e;
        return true;
    }
    return false;
}

// The value 15 digits stand for, whole x 10^(exponent - 14), for exponents -8 to
// 36: one exact operation on exact operands, so correctly rounded, the value
// their result text reads back as.
inline double valueOfFifteenDigits(std::uint64_t whole, int exponent) {
    const int scale = 14 - exponent;
    return scale >= 0 ? static_cast<double>(whole) / kPowersOfTen[scale]
                      : static_cast<double>(whole) * kPowersOfTen[-scale];
}

}  // namespace quorvane
