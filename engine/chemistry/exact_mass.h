#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/chemistry/isotopic_formula.h"
#include "engine/numbers/append_buffer.h"

namespace quorvane {

// Masses of a formula from the isotope table (engine/isotope_table.h). A formula
// holding an element that the table has no isotopes for has none of them.

// The sum of the mass numbers of each element's most abundant isotope (of its
// own isotope for a labelled atom) times the counts. Electrons do not count,
// so it stays whole for an ion.
std::optional<double> nominalMass(const IsotopicFormula& formula);

// The mass of the formula built of each element's most abundant isotope (a
// labelled atom of its own isotope); for an ion, less its charge's electrons
// (charge times the electron's mass).
std::optional<double> monoisotopicMass(const IsotopicFormula& formula);

// An ion's m/z: its mass over the size of its charge. None for a neutral one.
std::optional<double> massToCharge(double ionMass, int charge);

// Rings plus double bonds, 1 + C + Si - (H + D + halogens)/2 + (N + P)/2, for
// formulas of C, H, D, N, O, S, P, Si, F, Cl, Br and I only (labelled atoms
// count as their element); none for any other.
std::optional<double> doubleBondEquivalents(const IsotopicFormula& formula);

// The formula in Hill order: C, then H, then the other elements alphabetically;
// without carbon every element alphabetically. An element's labelled isotopes
// follow it («C[13C]2H5», D after H). Counts as result texts, 1 left out.
// Without a charge: «C8H10N4O2». With one: a blank and the charge, «O4S 2-».
std::u16string hillFormula(const IsotopicFormula& formula, char16_t decimalSep);
void appendHillFormula(const IsotopicFormula& formula, char16_t decimalSep, std::u16string& out);
// The same as ASCII bytes, for output that is written as UTF-8; the texts below
// take an AppendBuffer too, for lines made of many pieces.
void appendHillFormula(const IsotopicFormula& formula, char16_t decimalSep,
                       AppendBuffer<std::string>& ascii);

// A charge as it follows a formula: "+", "-", "2+", "3-"; empty for 0.
std::u16string chargeText(int charge);

// A number with exactly `decimals` decimals and `decimalSep`, halves away from
// zero, as the panels and the command line show masses («194.080376»).
std::u16string fixedDecimalsText(double value, int decimals, char16_t decimalSep);
void appendFixedDecimals(double value, int decimals, char16_t decimalSep, std::u16string& out);
// The same as ASCII bytes, for output that is written as UTF-8.
void appendFixedDecimals(double value, int decimals, char16_t decimalSep, std::string& ascii);
void appendFixedDecimals(double value, int decimals, char16_t decimalSep,
                         AppendBuffer<std::string>& ascii);

// A value as a result text (engine/number_text.h), appended; whole numbers,
// such as counts and nominal masses, the quick way.
void appendNumberText(double value, char16_t decimalSep, std::u16string& out);
void appendNumberText(double value, char16_t decimalSep, std::string& ascii);
void appendNumberText(double value, char16_t decimalSep, AppendBuffer<std::string>& ascii);

}  // namespace quorvane
