#pragma once

#include <string>

namespace quorvane {

// The texts of a pattern's table, ASCII, appended to `out`; `decimalSep` is "."
// or ",". Masses and percents are written as the exact masses are (halves away
// from zero), so that a mass reads the same in both.

// A mass or m/z with 6 decimals: «551.503897».
void appendPatternMass(std::string& out, double mass, char16_t decimalSep);
// A relative intensity in percent with 2 decimals, without the sign: «100.00».
void appendPatternPercent(std::string& out, double percent, char16_t decimalSep);
// A probability with 6 significant digits, trailing zeros kept, as C's "%#.6g"
// writes it: «0.903000», «0.000123457», «1.23457e-05».
void appendPatternProbability(std::string& out, double probability, char16_t decimalSep);
// A group's name M+k: «M+0», «M+2», «M-2».
void appendGroupName(std::string& out, long shift);

}  // namespace quorvane
