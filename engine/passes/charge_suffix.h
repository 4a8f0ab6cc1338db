#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// A charge at the end of an entry as typed (decision 17), with only blanks after
// it: "^", an optional whole number and "+" or "-" («NH4^+», «SO4^2-»); or,
// after a "]", an optional whole number and the sign («[SO4]2-», «[NH4]+»),
// where the entry starts, after its leading blanks, with a "[".
struct ChargeSuffix {
    std::size_t formulaEnd;  // where the formula before it ends: at the "^", or past the "]"
    std::size_t end;         // just past the sign
    int charge;              // positive for "+"
    bool afterBracket;       // the "]" form
};

// The charge an entry ends with, by its shape alone; none for «NH4+», «Fe^+3»
// and every other ending.
std::optional<ChargeSuffix> findChargeSuffix(std::u16string_view typed);

// Whether the calculation form of the part before a charge is one formula that
// takes it: element symbols, isotope labels, counts and brackets, no operator
// and no exponent "E", hydrate dots only inside brackets, starting with a
// symbol, a label or "(". In the "]" form the "[" (a "(" by now, or a label's
// "[") that opens the formula must be the one the last "]" closes.
bool isChargedFormula(std::u16string_view marked, char16_t decimalSep, bool afterBracket);

// Appends the translation's term for the electrons of a charge: each of the
// charge's electrons is one electron mass less for a cation, one more for an
// anion («+-0.0005485799090441», «+-3*0.0005485799090441»,
// «+2*0.0005485799090441»). Nothing for 0.
void appendElectronTerm(int charge, char16_t decimalSep, std::u16string& out);

}  // namespace quorvane
