#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/chemistry/isotopic_formula.h"

namespace quorvane {

// An ion formed from a neutral molecule M in a mass spectrometer.
struct Ion {
    std::u16string_view name;       // as the window lists it: "[M+H]+", "[M]+•"
    std::u16string_view asciiName;  // as the command line takes it: "[M+H]+", "[M]+."
    std::u16string_view hrmsName;   // as an HRMS line writes it: "[M + H]+"
    std::u16string_view added;      // a formula M gains: "Na", "NH4", "H2"; empty: none
    std::u16string_view removed;    // a formula M loses: "H", "H2"; empty: none
    int charge;
};

// [M]+•, [M+H]+, [M+Na]+, [M+K]+, [M+NH4]+, [M+2H]2+, [M+3H]3+, [M-H]-,
// [M+Cl]-, [M+HCOO]-, [M+CH3COO]-, [M-2H]2-, [M]-•, in this order.
std::span<const Ion> ionList();

// The ion of that name (the window's or the command line's); nullptr for none.
const Ion* findIon(std::u16string_view name);

// The ion's formula: the molecule's atoms with those added and without those
// taken, and the ion's charge. None for a charged molecule, and where the
// molecule has fewer natural hydrogen atoms than the ion takes.
std::optional<IsotopicFormula> ionFormula(const IsotopicFormula& molecule, const Ion& ion);

// The ion's m/z from the molecule's monoisotopic mass: that mass with the
// monoisotopic masses of what the ion gains and loses, less its electrons,
// over its charge (the m/z of ionFormula, without building it). None where
// ionFormula has none, and where an element of the ion has no isotope data.
std::optional<double> ionMassToCharge(const IsotopicFormula& molecule, double moleculeMonoisotopic,
                                      const Ion& ion);

// An ion's formula as an HRMS line writes it: the Hill formula with the charge
// right after it, behind a blank when it counts more than one, and "•" after
// the charge of a radical ion («C8H10N4NaO2+», «C8H12N4O2 2+», «C8H10N4O2+•»).
std::u16string ionFormulaText(const IsotopicFormula& ion, bool radical, char16_t decimalSep);

// The line a chemist puts into an experimental section, m/z with 4 decimals:
// «HRMS (ESI) m/z: [M + Na]+ calcd for C8H10N4NaO2+ 217.0696». `ionName` is
// the ion's HRMS name; `ion` the ion's formula (its Hill formula is written with
// the charge right after it, behind a blank when it counts more than one, and
// with "•" for a radical ion).
std::u16string hrmsLine(std::u16string_view ionName, const IsotopicFormula& ion, double mz,
                        char16_t decimalSep);

}  // namespace quorvane
