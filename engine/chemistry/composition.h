#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/elements/element_table.h"

namespace quorvane {

class Engine;

// One element of a composition.
struct ElementShare {
    std::u16string symbol;
    double atoms = 0;    // the element's factor, possibly fractional
    double mass = 0;     // atoms times the element's atomic mass
    double percent = 0;  // of the total
};

// The mass percent by element of an entry whose value is a sum of element
// masses times non-negative factors.
struct Composition {
    std::vector<ElementShare> elements;  // in the order of first appearance
    double total = 0;                    // the sum of the elements' masses
};

// Decides the composition on the translator's first-pass text (symbols still
// in it) by carrying a constant and one coefficient per element through the
// evaluator's own arithmetic: sums add them, a product needs one constant side,
// a quotient a constant divisor, powers and logarithms constants only.
// `result` is what the evaluator made of the entry; an entry whose result is
// not a number has no composition, and neither has one whose total differs
// from it by more than 1e-12 relative. The masses come from `table`; a labelled
// isotope («[13C]») has its isotope's mass and a row of its own after its
// element's natural row, [2H] the row of D. For an entry with a charge the
// composition is that of the formula before it, whose total is the result plus
// `charge` electron masses.
std::optional<Composition> compositionOf(std::u16string_view firstPassText,
                                         std::u16string_view result, char16_t decimalSep,
                                         AtomicWeights table, int charge = 0);

// The same, written into `out` so that its room is used again; false for none
// (then `out` holds nothing of use).
bool compositionOf(std::u16string_view firstPassText, std::u16string_view result,
                   char16_t decimalSep, AtomicWeights table, int charge, Composition& out);

// The engine's result as the judge of a composition: the value of `result`
// with a charge's electrons given back, that of the atoms alone; none for a
// message. A composition whose total strays from it by more than 1e-12
// relative means that its arithmetic did not follow the evaluator: the entry
// has none.
std::optional<double> resultOfTheAtoms(std::u16string_view result, char16_t decimalSep, int charge);
bool totalIsResult(double total, double resultOfTheAtoms);

// The composition of the engine's latest request, with the engine's table.
std::optional<Composition> compositionOfLatest(const Engine& engine);
bool compositionOfLatest(const Engine& engine, Composition& out);

// A mass percent as the tables show it: four decimals, halves away from zero.
std::u16string percentText(double percent, char16_t decimalSep);

// One line of a composition table: the symbol, atoms and mass as result texts,
// and the percent as `percentText` writes it.
struct CompositionRow {
    std::u16string element;
    std::u16string atoms;
    std::u16string mass;
    std::u16string percent;
};

// The table's lines, one per element in the composition's order.
std::vector<CompositionRow> compositionRows(const Composition& composition, char16_t decimalSep);

}  // namespace quorvane
