/*
 * Builds the isotope table at compile time and finds isotopes by element symbol and mass number.
 * The generated rows become kIsotopes, each entry of kElements views its own slice of that array,
 * and the symbol grid turns a symbol into an index into kElements. Lookups return pointers into
 * these constant arrays, so callers own nothing and the pointers stay valid.
 */
#include "engine/isotope_table.h"

#include <array>

#include "engine/symbol_grid.h"

namespace quorvane {
namespace {

struct IsotopeRow {
    int atomicNumber;
    int massNumber;
    double mass;
    std::u16string_view massText;
    double abundance;
};

// first and count select a slice of the isotope rows: first 2 and count 3 cover rows 2 to 4.
struct IsotopeElementRow {
    std::u16string_view symbol;
    int atomicNumber;
    std::size_t first;
    std::size_t count;
};

// kGeneratedIsotopeTableName, kIsotopeRows and kIsotopeElements, written by
// isotopes/generate_isotope_table.cpp from IsoSpec's element tables.
#include "engine/isotope_table_data.inc"

// Keeps the order of kIsotopeRows, because the element rows' first index is applied to this array.
constexpr auto kIsotopes = [] {
    std::array<Isotope, std::size(kIsotopeRows)> isotopes{};
    for (std::size_t i = 0; i < isotopes.size(); ++i) {
        const IsotopeRow& row = kIsotopeRows[i];
        isotopes[i] = {row.atomicNumber, row.massNumber, row.mass, row.massText, row.abundance};
    }
    return isotopes;
}();

constexpr auto kElements = [] {
    std::array<ElementIsotopes, std::size(kIsotopeElements)> elements{};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const IsotopeElementRow& row = kIsotopeElements[i];
        // An offset within the element's slice, not an index into kIsotopes. The strict comparison
        // keeps the earlier row on a tie: abundances 0.2, 0.4, 0.4 give 1.
        std::size_t mostAbundant = 0;
        for (std::size_t k = 1; k < row.count; ++k) {
            if (kIsotopes[row.first + k].abundance >
                kIsotopes[row.first + mostAbundant].abundance) {
                mostAbundant = k;
            }
        }
        elements[i] = {row.symbol, row.atomicNumber,
                       std::span<const Isotope>(kIsotopes.data() + row.first, row.count),
                       mostAbundant};
    }
    return elements;
}();

static_assert(kElements.size() <= 127);
constexpr SymbolGrid kSymbolGrid = symbolGridOf(kElements);

}  // namespace

const std::u16string_view kIsotopeTableName = kGeneratedIsotopeTableName;

const Isotope* ElementIsotopes::withMassNumber(int massNumber) const {
    for (const Isotope& isotope : isotopes) {
        if (isotope.massNumber == massNumber) return &isotope;
    }
    return nullptr;
}

std::span<const ElementIsotopes> isotopeTable() {
    return kElements;
}

const ElementIsotopes* isotopesOf(std::u16string_view symbol) {
    const int index = rowIndexIn(kSymbolGrid, symbol);
    return index < 0 ? nullptr : &kElements[index];
}

// An unknown symbol and an unlisted mass number both give nullptr, so the result doesn't tell them
// apart.
const Isotope* isotopeOf(std::u16string_view symbol, int massNumber) {
    const ElementIsotopes* element = isotopesOf(symbol);
    return element == nullptr ? nullptr : element->withMassNumber(massNumber);
}

}  // namespace quorvane
