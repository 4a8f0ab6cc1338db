#include "isotopes/most_abundant_isotopologue.h"

#include <IsoSpec++/isoSpec++.h>

#include <cmath>
#include <vector>

#include "engine/elements/elements.h"

namespace quorvane {

std::optional<double> MostAbundantIsotopologue::massOf(const IsotopicFormula& formula) {
    double atoms = 0;
    for (const AtomCount& atom : formula.atoms) atoms += atom.count;
    if (!(atoms <= kMostAtoms)) return std::nullopt;  // also NaN
    for (const AtomCount& atom : formula.atoms) {
        // Within these bounds the cast tells a whole count, cheaper than floor.
        if (!(atom.count >= 0 && atom.count <= kMostAtoms)) return std::nullopt;
        if (atom.count != static_cast<int>(atom.count)) return std::nullopt;
    }
    // Each kind's share first, then their sum: across the lookups' calls a
    // running sum would go through memory at every atom.
    terms_.resize(formula.atoms.size());
    for (std::size_t k = 0; k < terms_.size(); ++k) {
        const AtomCount& atom = formula.atoms[k];
        const ElementIsotopes* element = isotopesOf(atom.kind.element);
        if (element == nullptr) return std::nullopt;
        if (atom.kind.isLabelled()) {
            // A labelled atom is its isotope in every isotopologue.
            const Isotope* isotope = element->withMassNumber(atom.kind.massNumber);
            if (isotope == nullptr) return std::nullopt;
            terms_[k] = atom.count * isotope->mass;
        } else {
            terms_[k] = modeMass(*element, static_cast<int>(atom.count));
        }
    }
    double mass = 0;
    for (const double term : terms_) mass += term;
    return mass - formula.charge * kElectronMass;
}

double MostAbundantIsotopologue::modeMass(const ElementIsotopes& element, int count) {
    if (count >= kIndexedCounts) return modeMassOfLargeCount(element, count);
    // The usual case, a count seen before, is one look: the room for every
    // element is made at once, each element's counts as they come.
    if (indexed_.empty()) indexed_.resize(isotopeTable().back().atomicNumber + 1);
    std::vector<double>& counts = indexed_[static_cast<std::size_t>(element.atomicNumber)];
    const auto index = static_cast<std::size_t>(count);
    if (index < counts.size() && !std::isnan(counts[index])) return counts[index];
    if (counts.size() <= index) counts.resize(index + 1, std::nan(""));
    return counts[index] = computedModeMass(element, count);
}

double MostAbundantIsotopologue::modeMassOfLargeCount(const ElementIsotopes& element, int count) {
    const std::uint64_t key =
        static_cast<std::uint64_t>(element.atomicNumber) << 32 | static_cast<std::uint32_t>(count);
    if (const auto known = modeMasses_.find(key); known != modeMasses_.end()) return known->second;
    const double mass = computedModeMass(element, count);
    modeMasses_.emplace(key, mass);
    return mass;
}

double MostAbundantIsotopologue::computedModeMass(const ElementIsotopes& element, int count) {
    std::vector<double> masses, abundances;
    for (const Isotope& isotope : element.isotopes) {
        masses.push_back(isotope.mass);
        abundances.push_back(isotope.abundance);
    }
    IsoSpec::Marginal marginal(masses.data(), abundances.data(), static_cast<int>(masses.size()),
                               count);
    return marginal.getModeMass();
}

}  // namespace quorvane
