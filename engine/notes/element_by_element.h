#pragma once

#include <string_view>

namespace quorvane {

// Whether the calculation form of an entry with formulas as units (after the
// notation is rewritten, decimal separator `decimalSep`) reads as a chemist's
// sum of amounts: no "*" or "/" joins two factors that each hold a formula
// (a product or ratio of two masses), and no formula stands in a power or in
// a logarithm. A text that does not read as arithmetic does not qualify.
bool readsAsAmountsOfUnits(std::u16string_view unitsForm, char16_t decimalSep);

// Whether a calculation form (as normalized) is one formula and nothing else:
// symbols, counts and brackets that each start with a symbol or a bracket,
// balanced, with no operator. Formulas as units leave such a text as it is, so
// it reads the same either way.
bool isOneFormulaAlone(std::u16string_view marked, char16_t decimalSep);

}  // namespace quorvane
