#include "isotopes/most_abundant_isotopologue.h"

#include <IsoSpec++/isoSpec++.h>

#include <cmath>
#include <vector>

#include "engine/isotope_table.h"

namespace quorvane {

std::optional<double> MostAbundantIsotopologue::massOf(const IsotopicFormula& formula) {
    double atoms = 0;
    for (const AtomCount& atom : formula.atoms) {
        if (atom.count != std::floor(atom.count)) return std::nullopt;  // counts must be whole
        atoms += atom.count;
    }
    if (atoms > kMostAtoms) return std::nullopt;
    double mass = 0;
    for (const AtomCount& atom : formula.atoms) {
        const ElementIsotopes* element = isotopesOf(atom.kind.element);
        if (element == nullptr) return std::nullopt;
        if (atom.kind.isLabelled()) {
            // A labelled atom is its isotope in every isotopologue.
            const Isotope* isotope = element->withMassNumber(atom.kind.massNumber);
            if (isotope == nullptr) return std::nullopt;
            mass += atom.count * isotope->mass;
        } else {
            mass += modeMass(*element, static_cast<int>(atom.count));
        }
    }
    return mass - formula.charge * kElectronMass;
}

double MostAbundantIsotopologue::modeMass(const ElementIsotopes& element, int count) {
    double* slot = nullptr;
    if (count < kIndexedCounts) {
        const auto atomicNumber = static_cast<std::size_t>(element.atomicNumber);
        if (indexed_.size() <= atomicNumber) indexed_.resize(atomicNumber + 1);
        std::vector<double>& counts = indexed_[atomicNumber];
        if (counts.size() <= static_cast<std::size_t>(count)) {
            counts.resize(static_cast<std::size_t>(count) + 1, std::nan(""));
        }
        slot = &counts[static_cast<std::size_t>(count)];
        if (!std::isnan(*slot)) return *slot;
    }
    const std::uint64_t key =
        static_cast<std::uint64_t>(element.atomicNumber) << 32 | static_cast<std::uint32_t>(count);
    if (slot == nullptr) {
        if (const auto known = modeMasses_.find(key); known != modeMasses_.end()) {
            return known->second;
        }
    }
    std::vector<double> masses, abundances;
    for (const Isotope& isotope : element.isotopes) {
        masses.push_back(isotope.mass);
        abundances.push_back(isotope.abundance);
    }
    IsoSpec::Marginal marginal(masses.data(), abundances.data(), static_cast<int>(masses.size()),
                               count);
    const double mass = marginal.getModeMass();
    if (slot != nullptr) {
        *slot = mass;
    } else {
        modeMasses_.emplace(key, mass);
    }
    return mass;
}

}  // namespace quorvane
