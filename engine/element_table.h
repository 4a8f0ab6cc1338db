#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quorvane {

// Which masses the element symbols stand for: the classic table the program
// has always used, or today's standard atomic weights.
enum class AtomicWeights { Classic, Iupac2024 };

// One row of the element table: a symbol and the mass texts it stands for,
// with "." as their point, exactly as they are pasted into the arithmetic text.
// A row of one isotope (D, deuterium, is [2H]: decision 17) names the isotope
// instead; its mass in either weights is the isotope table's.
struct ElementRow {
    std::u16string_view symbol;
    std::u16string_view classicMass;       // empty in an isotope's row
    std::u16string_view mass2024;          // empty in an isotope's row
    std::u16string_view isotopeElement{};  // "H" for D; empty in the other rows
    int isotopeMassNumber = 0;             // 2 for D

    constexpr bool isIsotope() const { return isotopeMassNumber != 0; }
};

// Every row, each symbol once: elements 1 to 109 by atomic number, then "D",
// then "E", the exponent marker of a number, which answers "E" in either
// weights. Both weights have these rows, so which symbols the table holds does
// not depend on the weights chosen.
std::span<const ElementRow> elementTable();

// The row of a symbol; nullptr when the table does not hold it («Xo», «he»).
const ElementRow* elementRowOf(std::u16string_view symbol);

// The row of a symbol that names one isotope ("D"); nullptr for any other text.
const ElementRow* isotopeRowOf(std::u16string_view symbol);

// The symbol of the row that names an isotope ("D" for hydrogen 2); empty when
// no row names it.
std::u16string_view isotopeSymbolOf(std::u16string_view element, int massNumber);

// Whether the table holds the symbol: one of the 109 elements, "D" or "E".
bool elementTableHolds(std::u16string_view symbol);

// Whether the symbol is one of the 109 elements (not "D", not "E").
bool isElementSymbol(std::u16string_view symbol);

// The atomic mass text of an element symbol, exactly as it is pasted into the
// arithmetic text; "E" answers "E", and "D" the mass of deuterium in either
// weights. Empty when the table does not hold the symbol.
std::u16string_view atomicMassOf(std::u16string_view symbol,
                                 AtomicWeights table = AtomicWeights::Classic);

// The atomic mass of an element symbol as a number, read once from its text;
// none for "E" and for symbols the table does not hold.
std::optional<double> atomicMassValueOf(std::u16string_view symbol,
                                        AtomicWeights table = AtomicWeights::Classic);

}  // namespace quorvane
