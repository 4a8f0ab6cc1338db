#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solution/units.h"

namespace quorvane::solution {

// Why a typed number cannot be used; the window shows it beside the field.
enum class NumberProblem { None, Empty, NotANumber, NotPositive, OutOfRange };

// A few words for the mark beside a field: "not a number", "must be more than 0".
std::u16string_view problemText(NumberProblem problem);

struct NumberReading {
    double value = 0;
    NumberProblem problem = NumberProblem::None;
};

// A positive number as typed: blanks around it, an optional sign, digits with
// at most one decimal separator (`decimalSep`, and "." always, so that a
// script's "0.1" reads in every locale), then optionally "e" or "E", a sign and
// digits. No grouping separators, as in the entry.
NumberReading readPositiveNumber(std::u16string_view text, char16_t decimalSep);

// A number and its unit as typed: "0.1M", "250 mL", "2,5mmol".
struct TypedQuantity {
    double value = 0;
    const Unit* unit = nullptr;
    std::u16string numberText;  // the number as it was typed, for showing it again

    double inBase() const { return unit->toBase(value); }
};

// The number (as readPositiveNumber reads it), blanks, and a unit of `quantity`
// (as findUnit finds it); nothing when either is missing or wrong.
std::optional<TypedQuantity> readQuantity(std::u16string_view text, Quantity quantity,
                                          char16_t decimalSep);

// The value to six significant digits, trailing zeros dropped, written as a
// result text is (plain decimals from 0.0001 to 1E15, otherwise "1.5E+20").
std::u16string sixDigitText(double value, char16_t decimalSep);

// The value rounded to six significant digits, as sixDigitText shows it.
double roundedToSixDigits(double value);

// The shortest text that reads back as exactly this double: "0.25", "1e-05".
std::u16string shortestText(double value, char16_t decimalSep);

// The unit of `quantity` that puts `baseValue` (to six digits) in [1, 1000),
// or the nearest one at either end; for a concentration, one of mol/L.
const Unit& unitInRange(double baseValue, Quantity quantity);

}  // namespace quorvane::solution
