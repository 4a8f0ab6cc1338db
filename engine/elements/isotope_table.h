#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quorvane {

// One isotope as the isotope table holds it.
struct Isotope {
    int atomicNumber;
    int massNumber;  // protons and neutrons: 13 for carbon-13
    double mass;     // in u
    // The mass as the shortest text that reads back as `mass` exactly, with "."
    // as its point ("13.0033548352", "12"): what a label puts into a translation.
    std::u16string_view massText;
    double abundance;  // the natural abundance, a fraction of 1
};

// The isotopes of one element, lightest first.
struct ElementIsotopes {
    std::u16string_view symbol;
    int atomicNumber;
    std::span<const Isotope> isotopes;
    std::size_t mostAbundantIndex;  // into `isotopes`

    // The isotope of the largest natural abundance: the one the nominal and the
    // monoisotopic mass count.
    const Isotope& mostAbundant() const { return isotopes[mostAbundantIndex]; }
    // nullptr when the element has no isotope of that mass number in the table.
    const Isotope* withMassNumber(int massNumber) const;
};

// The table is generated at build time from IsoSpec's element tables; this is
// the name the windows and the command line show for it:
// "IsoSpec 2.2.1 isotope table".
extern const std::u16string_view kIsotopeTableName;

// Every element the table holds, by atomic number. 84 of the 109 elements of
// the element table: Tc, Pm, Po, At, Rn, Fr, Ra, Ac, Np, Pu, Am and the heavier
// ones have no isotopes in it.
std::span<const ElementIsotopes> isotopeTable();

// The isotopes of an element symbol ("C", "Cl"), or nullptr when the table has
// none (an element without isotope data, "D", or no element at all).
const ElementIsotopes* isotopesOf(std::u16string_view symbol);

// One isotope: nullptr when the table lacks it ("C" 14, "H" 3, "F" 18).
const Isotope* isotopeOf(std::u16string_view symbol, int massNumber);

// The electron's mass in u (CODATA 2022), and the text a charge's term in a
// translation is written with.
inline constexpr double kElectronMass = 0.0005485799090441;
inline constexpr std::u16string_view kElectronMassText = u"0.0005485799090441";

}  // namespace quorvane
