/*
 * Writes the numbers and group names of a pattern's table onto the end of a string. Masses and
 * percents go through `appendFixedDecimals`, while probabilities are formatted here with
 * `std::to_chars`, which ignores the locale and writes a point that `append` then replaces.
 */
#include "isotope_pattern/pattern_text.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "engine/chemistry/chemistry.h"

namespace quorvane {
namespace {

constexpr std::size_t kLongestNumber = 400;  // a fixed-point double with decimals

void append(std::string& out, const char* first, const char* last, char16_t decimalSep) {
    const std::size_t start = out.size();
    out.append(first, last);
    if (decimalSep == u'.') return;
    // Starts at the newly added text, so points already in `out` stay as they are.
    for (std::size_t i = start; i < out.size(); ++i) {
        if (out[i] == '.') out[i] = char(decimalSep);
    }
}

void appendFixed(std::string& out, double value, int decimals, char16_t decimalSep) {
    char text[kLongestNumber];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    append(out, text, result.ptr, decimalSep);
}

}  // namespace

void appendPatternMass(std::string& out, double mass, char16_t decimalSep) {
    appendFixedDecimals(mass, 6, decimalSep, out);
}

void appendPatternPercent(std::string& out, double percent, char16_t decimalSep) {
    appendFixedDecimals(percent, 2, decimalSep, out);
}

void appendPatternProbability(std::string& out, double probability, char16_t decimalSep) {
    constexpr int kDigits = 6;
    char text[kLongestNumber];
    // The decimal exponent after rounding to six digits decides the form, as in "%g".
    const auto scientific = std::to_chars(text, text + sizeof text, probability,
                                          std::chars_format::scientific, kDigits - 1);
    const char* exponentStart = scientific.ptr;
    while (exponentStart > text && exponentStart[-1] != 'e') --exponentStart;
    int exponent = 0;
    // `std::from_chars` accepts a minus sign but no plus sign, so a plus is stepped over.
    std::from_chars(exponentStart[0] == '+' ? exponentStart + 1 : exponentStart, scientific.ptr,
                    exponent);
    if (exponent < -4 || exponent >= kDigits) {
        append(out, text, scientific.ptr, decimalSep);
        return;
    }
    // The decimals make up six significant digits: 0.903 has the exponent -1 and gets 6 decimals,
    // «0.903000»; 0.9999999 rounds to 1.00000e+00 and gets 5, «1.00000».
    appendFixed(out, probability, kDigits - 1 - exponent, decimalSep);
}

void appendGroupName(std::string& out, long shift) {
    out += 'M';
    // The sign is written separately from the absolute value, so that zero also gets a plus.
    out += shift < 0 ? '-' : '+';
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, std::labs(shift));
    out.append(text, result.ptr);
}

}  // namespace quorvane
