#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/elements/element_table.h"

namespace quorvane {

class Engine;
struct Composition;

// One kind of atom: an element with its natural isotopes, or one isotope of it
// (a labelled atom: «[13C]»; «D» is hydrogen 2).
struct AtomKind {
    std::u16string element;  // the element's symbol: "C", "H"
    int massNumber = 0;      // 0: natural; 13 for [13C], 2 for D and [2H]

    bool isLabelled() const { return massNumber != 0; }
    bool operator==(const AtomKind&) const = default;
};

// A kind as compositions and formulas write it: "C", "[13C]", and "D" for
// hydrogen 2.
std::u16string atomText(const AtomKind& kind);
void appendAtomText(const AtomKind& kind, std::u16string& out);
// The kind such a text names ("C", "[13C]", "D"); none for any other text.
std::optional<AtomKind> atomKindOf(std::u16string_view text);

struct AtomCount {
    AtomKind kind;
    double count = 0;  // positive, possibly fractional («Fe0.95O»)
};

// What an entry is made of, atom by atom, and the charge it ends with. Built
// from the entry's composition, so an entry has one exactly when it has a
// composition.
struct IsotopicFormula {
    // In the composition's order: elements by first appearance, each element's
    // natural atoms before its labelled isotopes; no kind twice.
    std::vector<AtomCount> atoms;
    // +1 for «NH4^+», -2 for «[SO4]2-», 0 for an entry without a charge.
    int charge = 0;

    // Every count is a whole number (isotopologues need that).
    bool hasWholeCounts() const;
    // The number of atoms of every kind together.
    double atomTotal() const;
    // The atoms of one element, natural and labelled together.
    double countOf(std::u16string_view element) const;
};

// The isotopic formula of a composition, with the entry's charge; the second
// form reuses the room of `out`.
IsotopicFormula isotopicFormulaOf(const Composition& composition, int charge);
void isotopicFormulaOf(const Composition& composition, int charge, IsotopicFormula& out);

// The isotopic formula of an entry with a composition, exactly as
// isotopicFormulaOf(*compositionOf(firstPassText, result, decimalSep, table,
// charge), charge) makes it; false for an entry without one. The usual entry, a
// plain formula without D, is read in one scan and never makes the
// composition's rows; any other goes through `composition`, whose room is
// used again. For the exact masses of every line of a task file.
bool isotopicFormulaOf(std::u16string_view firstPassText, std::u16string_view result,
                       char16_t decimalSep, AtomicWeights table, int charge,
                       Composition& composition, IsotopicFormula& out);

// The isotopic formula of the engine's latest request (its composition and its
// `charge`); none when the entry has no composition.
std::optional<IsotopicFormula> isotopicFormulaOfLatest(const Engine& engine);

}  // namespace quorvane
