#include "engine/exact_mass.h"

#include <algorithm>
#include <cmath>

#include "engine/isotope_table.h"
#include "engine/number_format.h"
#include "engine/number_text.h"

namespace quorvane {
namespace {

// The isotope a kind of atom counts with: its own for a labelled atom, the
// most abundant one otherwise. nullptr when the table lacks it.
const Isotope* countedIsotope(const AtomKind& kind) {
    if (kind.isLabelled()) return isotopeOf(kind.element, kind.massNumber);
    const ElementIsotopes* element = isotopesOf(kind.element);
    return element == nullptr ? nullptr : &element->mostAbundant();
}

template <typename Mass>
std::optional<double> sumOver(const IsotopicFormula& formula, Mass massOf) {
    double sum = 0;
    for (const AtomCount& atom : formula.atoms) {
        const Isotope* isotope = countedIsotope(atom.kind);
        if (isotope == nullptr) return std::nullopt;
        sum += atom.count * massOf(*isotope);
    }
    return sum;
}

}  // namespace

std::optional<double> nominalMass(const IsotopicFormula& formula) {
    return sumOver(formula, [](const Isotope& isotope) { return double(isotope.massNumber); });
}

std::optional<double> monoisotopicMass(const IsotopicFormula& formula) {
    const std::optional<double> atoms =
        sumOver(formula, [](const Isotope& isotope) { return isotope.mass; });
    if (!atoms) return std::nullopt;
    return *atoms - formula.charge * kElectronMass;
}

std::optional<double> massToCharge(double ionMass, int charge) {
    if (charge == 0) return std::nullopt;
    return ionMass / std::abs(charge);
}

std::optional<double> doubleBondEquivalents(const IsotopicFormula& formula) {
    static constexpr std::u16string_view kAllowed[] = {u"C",  u"H", u"N",  u"O",  u"S", u"P",
                                                       u"Si", u"F", u"Cl", u"Br", u"I"};
    for (const AtomCount& atom : formula.atoms) {
        if (std::find(std::begin(kAllowed), std::end(kAllowed), atom.kind.element) ==
            std::end(kAllowed)) {
            return std::nullopt;
        }
    }
    auto count = [&](std::u16string_view element) { return formula.countOf(element); };
    const double halogens = count(u"F") + count(u"Cl") + count(u"Br") + count(u"I");
    // countOf("H") holds D, a labelled hydrogen.
    return 1 + count(u"C") + count(u"Si") - (count(u"H") + halogens) / 2 +
           (count(u"N") + count(u"P")) / 2;
}

std::u16string chargeText(int charge) {
    if (charge == 0) return {};
    std::u16string text;
    const int size = std::abs(charge);
    if (size != 1) {
        for (const char c : std::to_string(size)) text.push_back(static_cast<char16_t>(c));
    }
    text.push_back(charge > 0 ? u'+' : u'-');
    return text;
}

std::u16string hillFormula(const IsotopicFormula& formula, char16_t decimalSep) {
    // The elements in Hill order, each once.
    std::vector<std::u16string_view> elements;
    for (const AtomCount& atom : formula.atoms) {
        if (std::find(elements.begin(), elements.end(), atom.kind.element) == elements.end()) {
            elements.push_back(atom.kind.element);
        }
    }
    const bool carbon = std::find(elements.begin(), elements.end(), u"C") != elements.end();
    auto rank = [&](std::u16string_view element) {
        if (carbon && element == u"C") return 0;
        if (carbon && element == u"H") return 1;
        return 2;
    };
    std::stable_sort(elements.begin(), elements.end(), [&](auto a, auto b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a < b;
    });

    std::u16string text;
    for (const std::u16string_view element : elements) {
        // The natural atoms first, then the labelled isotopes by mass number.
        std::vector<const AtomCount*> kinds;
        for (const AtomCount& atom : formula.atoms) {
            if (atom.kind.element == element) kinds.push_back(&atom);
        }
        std::stable_sort(kinds.begin(), kinds.end(), [](const AtomCount* a, const AtomCount* b) {
            return a->kind.massNumber < b->kind.massNumber;
        });
        for (const AtomCount* atom : kinds) {
            text += atomText(atom->kind);
            if (atom->count != 1) text += resultText(atom->count, decimalSep);
        }
    }
    if (formula.charge != 0) text += u' ' + chargeText(formula.charge);
    return text;
}

std::u16string fixedDecimalsText(double value, int decimals, char16_t decimalSep) {
    return formatResult(resultText(value, decimalSep), NumberFormat::General, decimals, false,
                        decimalSep, Separators::forDecimal(decimalSep))
        .text;
}

}  // namespace quorvane
