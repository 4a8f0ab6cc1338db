#pragma once

#include <string>

namespace quorvane {

// The texts of a pattern's table, ASCII, appended to `out`; `decimalSep` is "."
// or ",". Numbers are rounded to the nearest text of their digits.

// `value` with `decimals` decimals: «551.5039» with 4.
void appendFixedDecimals(std::string& out, double value, int decimals, char decimalSep);
// A mass or m/z with 6 decimals: «551.503904».
void appendPatternMass(std::string& out, double mass, char decimalSep);
// A relative intensity in percent with 2 decimals, without the sign: «100.00».
void appendPatternPercent(std::string& out, double percent, char decimalSep);
// A probability with 6 significant digits, trailing zeros kept, as C's "%#.6g"
// writes it: «0.903000», «0.000123457», «1.23457e-05».
void appendPatternProbability(std::string& out, double probability, char decimalSep);
// A group's name M+k: «M+0», «M+2», «M-2».
void appendGroupName(std::string& out, long shift);

}  // namespace quorvane
