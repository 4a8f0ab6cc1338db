#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// A number as the engine and the display accept it: blanks around it, an
// optional sign, digits with at most one decimal separator and at least one
// digit, then optionally "E" or "e", an optional sign and digits.
// Digit-grouping separators are never accepted, so that a result does not
// depend on the user's locale (decision 9).
bool isNumberText(std::u16string_view text, char16_t decimalSep);

// The value of a number text; a value too small for a double reads as 0
// (decision 6).
// Empty when the text is not a number text or lies beyond the double range.
std::optional<double> readNumberText(std::u16string_view text, char16_t decimalSep);

// The value as a result text: 15 significant digits (rounded from the exact
// binary value, ties to even: decision 4), plain decimals for 0.0001 <= |v| < 1E15 and
// otherwise "1.5E+20" / "1E-05", trailing zeros dropped, "0" for zero.
std::u16string resultText(double value, char16_t decimalSep);
// The same, written into `out` (replacing its contents) so a caller can reuse its
// buffer. Returns the value the written text reads back as where that comes at no
// cost, and NaN otherwise (then read the text).
double writeResultText(double value, char16_t decimalSep, std::u16string& out);

}  // namespace quorvane
