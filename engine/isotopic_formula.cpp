#include "engine/isotopic_formula.h"

#include <cmath>

#include "engine/composition.h"
#include "engine/element_table.h"
#include "engine/engine.h"
#include "engine/isotope_label.h"

namespace quorvane {

std::u16string atomText(const AtomKind& kind) {
    std::u16string text;
    appendAtomText(kind, text);
    return text;
}

void appendAtomText(const AtomKind& kind, std::u16string& out) {
    if (!kind.isLabelled()) {
        out += kind.element;
    } else if (kind.element == u"H" && kind.massNumber == 2) {
        out.push_back(u'D');
    } else {
        out.push_back(u'[');
        for (const char c : std::to_string(kind.massNumber)) {
            out.push_back(static_cast<char16_t>(c));
        }
        out += kind.element;
        out.push_back(u']');
    }
}

std::optional<AtomKind> atomKindOf(std::u16string_view text) {
    if (text == u"D") return AtomKind{u"H", 2};
    if (const auto label = isotopeLabelAt(text, 0)) {
        if (label->end != text.size()) return std::nullopt;
        return AtomKind{std::u16string(label->element), label->massNumber};
    }
    if (!isElementSymbol(text)) return std::nullopt;
    return AtomKind{std::u16string(text), 0};
}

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
    out.atoms.resize(composition.elements.size());
    std::size_t kinds = 0;
    for (const ElementShare& share : composition.elements) {
        AtomCount& atom = out.atoms[kinds];
        atom.count = share.atoms;
        if (share.symbol.front() != u'[' && share.symbol != u"D") {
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

std::optional<IsotopicFormula> isotopicFormulaOfLatest(const Engine& engine) {
    const std::optional<Composition> composition = compositionOfLatest(engine);
    if (!composition) return std::nullopt;
    return isotopicFormulaOf(*composition, engine.charge);
}

}  // namespace quorvane
