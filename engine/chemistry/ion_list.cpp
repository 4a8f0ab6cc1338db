/*
 * Derives ions from a neutral molecule by a fixed table of gained and lost atoms, and writes them
 * as text. A row found by name goes to ionFormula for the ion's atoms and to ionMassToCharge for
 * its m/z; hrmsLine then joins name, formula and m/z. Table rows share masses computed once, so
 * their m/z needs no new formula. Charged molecules get neither a formula nor an m/z.
 */
#include "engine/chemistry/ion_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/chemistry/exact_mass.h"
#include "engine/elements/isotope_table.h"

namespace quorvane {
namespace {

// clang-format off
constexpr Ion kIons[] = {
    {u"[M]+\u2022",    u"[M]+.",        u"[M]+\u2022",       u"",       u"",   1},
    {u"[M+H]+",       u"[M+H]+",       u"[M + H]+",         u"H",      u"",   1},
    {u"[M+Na]+",      u"[M+Na]+",      u"[M + Na]+",        u"Na",     u"",   1},
    {u"[M+K]+",       u"[M+K]+",       u"[M + K]+",         u"K",      u"",   1},
    {u"[M+NH4]+",     u"[M+NH4]+",     u"[M + NH4]+",       u"NH4",    u"",   1},
    {u"[M+2H]2+",     u"[M+2H]2+",     u"[M + 2H]2+",       u"H2",     u"",   2},
    {u"[M+3H]3+",     u"[M+3H]3+",     u"[M + 3H]3+",       u"H3",     u"",   3},
    {u"[M-H]-",       u"[M-H]-",       u"[M - H]-",         u"",       u"H",  -1},
    {u"[M+Cl]-",      u"[M+Cl]-",      u"[M + Cl]-",        u"Cl",     u"",   -1},
    {u"[M+HCOO]-",    u"[M+HCOO]-",    u"[M + HCOO]-",      u"CHO2",   u"",   -1},
    {u"[M+CH3COO]-",  u"[M+CH3COO]-",  u"[M + CH3COO]-",    u"C2H3O2", u"",   -1},
    {u"[M-2H]2-",     u"[M-2H]2-",     u"[M - 2H]2-",       u"",       u"H2", -2},
    {u"[M]-\u2022",    u"[M]-.",        u"[M]-\u2022",       u"",       u"",   -1},
};
// clang-format on

// The atoms of a small plain formula of the list ("NH4", "C2H3O2"): natural
// elements with whole counts.
std::vector<AtomCount> atomsOf(std::u16string_view formula) {
    // A symbol is one character plus at most one lowercase letter, and missing digits mean 1:
    // "NH4" gives N 1 and H 4. Empty text gives no atoms, and a repeated symbol would stay as two
    // entries.
    std::vector<AtomCount> atoms;
    std::size_t i = 0;
    while (i < formula.size()) {
        std::u16string element(1, formula[i++]);
        if (i < formula.size() && formula[i] >= u'a' && formula[i] <= u'z') {
            element.push_back(formula[i++]);
        }
        int count = 0;
        while (i < formula.size() && formula[i] >= u'0' && formula[i] <= u'9') {
            count = count * 10 + (formula[i++] - u'0');
        }
        atoms.push_back({{element, 0}, count == 0 ? 1.0 : count});
    }
    return atoms;
}

}  // namespace

std::span<const Ion> ionList() {
    return kIons;
}

// Matches the first two spellings of a row exactly, not the spaced "[M + H]+". The pointer leads
// into the table itself, which ionMassToCharge relies on.
const Ion* findIon(std::u16string_view name) {
    for (const Ion& ion : kIons) {
        if (ion.name == name || ion.asciiName == name) return &ion;
    }
    return nullptr;
}

std::optional<IsotopicFormula> ionFormula(const IsotopicFormula& molecule, const Ion& ion) {
    if (molecule.charge != 0) return std::nullopt;
    IsotopicFormula result = molecule;
    result.charge = ion.charge;
    for (const AtomCount& added : atomsOf(ion.added)) {
        // Kinds must match, so an added H joins natural hydrogen but never a labelled one;
        // C8H10N4O2 with [M+H]+ becomes H11.
        auto same = std::find_if(result.atoms.begin(), result.atoms.end(),
                                 [&](const AtomCount& atom) { return atom.kind == added.kind; });
        if (same != result.atoms.end()) {
            same->count += added.count;
        } else {
            result.atoms.push_back(added);
        }
    }
    for (const AtomCount& taken : atomsOf(ion.removed)) {
        auto same = std::find_if(result.atoms.begin(), result.atoms.end(),
                                 [&](const AtomCount& atom) { return atom.kind == taken.kind; });
        // Too few atoms means no such ion: HCl has one H, so [M-2H]2- gives none.
        if (same == result.atoms.end() || same->count < taken.count) return std::nullopt;
        same->count -= taken.count;
        // A used-up element leaves the formula instead of staying with count 0; HCl less H is Cl
        // alone.
        if (same->count == 0) result.atoms.erase(same);
    }
    return result;
}

std::optional<double> ionMassToCharge(const IsotopicFormula& molecule, double moleculeMonoisotopic,
                                      const Ion& ion) {
    if (molecule.charge != 0) return std::nullopt;
    // What each ion gains and loses, as masses, worked out once.
    struct Change {
        double gained = 0;
        double lost = 0;
    };
    // Filled on the first call that gets here. Each mass is dereferenced unchecked, so a new row
    // may name only elements the isotope table has. Charge 0 keeps electrons out of these masses;
    // they are counted once, at the end.
    static const std::array<Change, std::size(kIons)> changes = [] {
        std::array<Change, std::size(kIons)> result{};
        for (std::size_t i = 0; i < std::size(kIons); ++i) {
            result[i].gained = *monoisotopicMass({atomsOf(kIons[i].added), 0});
            result[i].lost = *monoisotopicMass({atomsOf(kIons[i].removed), 0});
        }
        return result;
    }();
    // The table path below builds no formula, so the atoms to be lost are checked here.
    for (const AtomCount& taken : atomsOf(ion.removed)) {
        double natural = 0;
        for (const AtomCount& atom : molecule.atoms) {
            if (atom.kind == taken.kind) natural = atom.count;
        }
        if (natural < taken.count) return std::nullopt;
    }
    // Membership goes by address because `changes` is indexed like kIons; a copy of a row takes
    // the slower route through ionFormula.
    const bool listed = &ion >= std::begin(kIons) && &ion < std::end(kIons);
    if (!listed) {
        const std::optional<IsotopicFormula> formula = ionFormula(molecule, ion);
        if (!formula) return std::nullopt;
        const std::optional<double> mass = monoisotopicMass(*formula);
        return mass ? massToCharge(*mass, ion.charge) : std::nullopt;
    }
    const Change& change = changes[static_cast<std::size_t>(&ion - std::begin(kIons))];
    // The molecule's 194.080376 with [M+2H]2+ gains 2.015650 and loses two electrons, 0.001097,
    // giving 196.094929, over 2 about 98.0475. A negative charge makes the last term add
    // electrons.
    return massToCharge(
        moleculeMonoisotopic + change.gained - change.lost - ion.charge * kElectronMass,
        ion.charge);
}

std::u16string ionFormulaText(const IsotopicFormula& ion, bool radical, char16_t decimalSep) {
    IsotopicFormula neutral = ion;
    // hillFormula would put a blank before any charge; clearing it here lets a single charge
    // follow directly, "C8H11N4O2+", while larger ones keep the blank, "C8H12N4O2 2+".
    neutral.charge = 0;
    std::u16string text = hillFormula(neutral, decimalSep);
    if (std::abs(ion.charge) > 1) text += u' ';
    text += chargeText(ion.charge);
    if (radical) text += u'\u2022';
    return text;
}

std::u16string hrmsLine(std::u16string_view ionName, const IsotopicFormula& ion, double mz,
                        char16_t decimalSep) {
    std::u16string line = u"HRMS (ESI) m/z: ";
    line += ionName;
    line += u" calcd for ";
    // The radical dot depends on the name ending in the bullet, so the ASCII "[M]+." would lose
    // it. `ion` must already be the ion's formula, since its charge is printed as it stands.
    line += ionFormulaText(ion, ionName.ends_with(u"\u2022"), decimalSep);
    line += u' ';
    line += fixedDecimalsText(mz, 4, decimalSep);
    return line;
}

}  // namespace quorvane
