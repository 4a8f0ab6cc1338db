#include "engine/isotope_table.h"

#include <array>

#include "engine/char_classes.h"

namespace quorvane {
namespace {

struct IsotopeRow {
    int atomicNumber;
    int massNumber;
    double mass;
    std::u16string_view massText;
    double abundance;
};

struct IsotopeElementRow {
    std::u16string_view symbol;
    int atomicNumber;
    std::size_t first;
    std::size_t count;
};

// kGeneratedIsotopeTableName, kIsotopeRows and kIsotopeElements, written by
// isotopes/generate_isotope_table.cpp from IsoSpec's element tables.
#include "engine/isotope_table_data.inc"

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

// Symbols are one upper-case letter and at most one lower-case letter: a 26 x 27
// grid indexed by the two letters finds any of them in one step.
constexpr int slotOf(char16_t first, char16_t second) {
    return (first - u'A') * 27 + (second == 0 ? 26 : second - u'a');
}

constexpr auto kSlots = [] {
    std::array<signed char, 26 * 27> slots{};
    for (auto& s : slots) s = -1;
    for (std::size_t i = 0; i < kElements.size(); ++i) {
        const std::u16string_view symbol = kElements[i].symbol;
        slots[slotOf(symbol[0], symbol.size() > 1 ? symbol[1] : 0)] = static_cast<signed char>(i);
    }
    return slots;
}();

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
    if (symbol.empty() || symbol.size() > 2 || !isUpper(symbol[0])) return nullptr;
    if (symbol.size() == 2 && !isLower(symbol[1])) return nullptr;
    const int index = kSlots[slotOf(symbol[0], symbol.size() > 1 ? symbol[1] : 0)];
    return index < 0 ? nullptr : &kElements[index];
}

const Isotope* isotopeOf(std::u16string_view symbol, int massNumber) {
    const ElementIsotopes* element = isotopesOf(symbol);
    return element == nullptr ? nullptr : element->withMassNumber(massNumber);
}

}  // namespace quorvane
