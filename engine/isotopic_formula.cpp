/*
 * Turns a composition or a formula text into a list of atom kinds with counts and a charge, and
 * converts single atom kinds to and from text. A text that can be counted plainly and holds no
 * isotope symbol such as D takes a short path straight from its counts. Other texts go through a
 * full composition, whose symbols are then read one by one. The overloads that fill an output
 * argument let a caller reuse its storage.
 */
#include "engine/isotopic_formula.h"

#include <cmath>

#include "engine/composition.h"
#include "engine/element_table.h"
#include "engine/engine.h"
#include "engine/isotope_label.h"
#include "engine/plain_formula.h"

namespace quorvane {

std::u16string atomText(const AtomKind& kind) {
    std::u16string text;
    appendAtomText(kind, text);
    return text;
}

void appendAtomText(const AtomKind& kind, std::u16string& out) {
    if (!kind.isLabelled()) {
        out += kind.element;
    } else if (const std::u16string_view symbol = isotopeSymbolOf(kind.element, kind.massNumber);
               !symbol.empty()) {
        out += symbol;  // D
    } else {
        // The mass number goes before the element inside the brackets: mass 13 of C gives [13C].
        out.push_back(u'[');
        for (const char c : std::to_string(kind.massNumber)) {
            out.push_back(static_cast<char16_t>(c));
        }
        out += kind.element;
        out.push_back(u']');
    }
}

// The whole text must be one atom: "[13C]2" gives nothing, because the label ends before the text
// does. Mass number 0 stands for the natural element.
std::optional<AtomKind> atomKindOf(std::u16string_view text) {
    if (const ElementRow* row = isotopeRowOf(text)) {
        return AtomKind{std::u16string(row->isotopeElement), row->isotopeMassNumber};
    }
    if (const auto label = isotopeLabelAt(text, 0)) {
        if (label->end != text.size()) return std::nullopt;
        return AtomKind{std::u16string(label->element), label->massNumber};
    }
    if (!isElementSymbol(text)) return std::nullopt;
    return AtomKind{std::u16string(text), 0};
}

// The comparison is exact, with no tolerance, so 2.0000001 is not whole. An empty formula counts
// as whole.
bool IsotopicFormula::hasWholeCounts() const {
    for (const AtomCount& atom : atoms) {
        if (atom.count != std::floor(atom.count)) return false;
    }
    return true;
}

double IsotopicFormula::atomTotal() const {
    double total = 0;
    for (const AtomCount& atom : atoms) total += atom.count;
    return total;
}

// Adds natural and labelled atoms of the element together: one C and two [13C] give 3 for "C".
double IsotopicFormula::countOf(std::u16string_view element) const {
    double count = 0;
    for (const AtomCount& atom : atoms) {
        if (atom.kind.element == element) count += atom.count;
    }
    return count;
}

IsotopicFormula isotopicFormulaOf(const Composition& composition, int charge) {
    IsotopicFormula formula;
    isotopicFormulaOf(composition, charge, formula);
    return formula;
}

void isotopicFormulaOf(const Composition& composition, int charge, IsotopicFormula& out) {
    out.charge = charge;
    // Sized for the most atoms possible and cut to the number filled at the end. Old entries may
    // remain from an earlier call, so each one kept must have its count, element and mass number
    // all set.
    out.atoms.resize(composition.elements.size());
    std::size_t kinds = 0;
    for (const ElementShare& share : composition.elements) {
        AtomCount& atom = out.atoms[kinds];
        atom.count = share.atoms;
        // front() needs a symbol that isn't empty. The test spares usual rows the general parsing
        // in atomKindOf.
        if (share.symbol.front() != u'[' && isotopeRowOf(share.symbol) == nullptr) {
            atom.kind.element = share.symbol;  // a natural element, the usual row
            atom.kind.massNumber = 0;
            ++kinds;
        } else if (const std::optional<AtomKind> kind = atomKindOf(share.symbol)) {
            atom.kind = *kind;
            ++kinds;
        }
    }
    out.atoms.resize(kinds);
}

namespace {

// The isotopic formula of a plain formula's counts, as its composition's rows
// give it: each element with atoms, in the order of first appearance (a
// formula with D, whose row goes after H's, is left to the composition).
// False when the counts make no composition.
bool isotopicFormulaOfCounts(const PlainCounts& plain, double resultOfTheAtoms, int charge,
                             IsotopicFormula& out) {
    out.charge = charge;
    out.atoms.resize(plain.size);
    std::size_t kinds = 0;
    for (std::size_t k = 0; k < plain.size; ++k) {
        const double atoms = plain.counts[k];
        // Returning here leaves out partly filled, so its atoms mean something only when the
        // result is true.
        if (atoms < 0) return false;
        // Skipped without advancing kinds, so counts 2, 0, 1 give two adjacent atoms.
        if (atoms == 0) continue;
        AtomCount& atom = out.atoms[kinds++];
        atom.kind.element.assign(plain.symbol(k));
        atom.kind.massNumber = 0;
        atom.count = atoms;
    }
    out.atoms.resize(kinds);
    if (kinds == 0) return false;
    // The composition's total, summed as compositionOf sums it.
    double total = 0;
    // Keep the order of the additions, since rounding makes a floating-point sum depend on it.
    for (std::size_t k = 0; k < plain.size; ++k) {
        if (plain.counts[k] != 0) total += plain.counts[k] * plain.masses[k];
    }
    return totalIsResult(total, resultOfTheAtoms);
}

}  // namespace

// On the short path composition is left untouched, so a true result doesn't mean that it was
// filled.
bool isotopicFormulaOf(std::u16string_view firstPassText, std::u16string_view result,
                       char16_t decimalSep, AtomicWeights table, int charge,
                       Composition& composition, IsotopicFormula& out) {
    PlainCounts plain;
    // Reads plain by reference, so it may run only after countPlainFormula has succeeded, which
    // the order of the && below ensures.
    auto holdsDeuterium = [&plain] {
        for (std::size_t k = 0; k < plain.size; ++k) {
            if (isotopeRowOf(plain.symbol(k)) != nullptr) return true;
        }
        return false;
    };
    if (countPlainFormula(firstPassText, table, plain) && !holdsDeuterium()) {
        const std::optional<double> atoms = resultOfTheAtoms(result, decimalSep, charge);
        // A failure here is final: it doesn't fall back to compositionOf.
        return atoms && isotopicFormulaOfCounts(plain, *atoms, charge, out);
    }
    if (!compositionOf(firstPassText, result, decimalSep, table, charge, composition)) {
        return false;
    }
    isotopicFormulaOf(composition, charge, out);
    return true;
}

// Gives nothing when the engine has no latest composition; the charge is the engine's value at the
// time of the call.
std::optional<IsotopicFormula> isotopicFormulaOfLatest(const Engine& engine) {
    const std::optional<Composition> composition = compositionOfLatest(engine);
    if (!composition) return std::nullopt;
    return isotopicFormulaOf(*composition, engine.charge);
}

}  // namespace quorvane
