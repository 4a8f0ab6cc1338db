#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/chemistry/chemistry.h"
#include "engine/elements/elements.h"

namespace quorvane {

// The mass of a formula's most abundant isotopologue: for each element, the
// most probable way its atoms share out among its isotopes (IsoSpec's mode of
// the element's distribution), labelled atoms as their isotope, less the
// charge's electrons for an ion.
//
// The element's mode mass is kept per element and count, so a run over many
// formulas computes each (element, count) once. One object per thread.
class MostAbundantIsotopologue {
  public:
    // Formulas with more atoms than this get no isotopologue values.
    static constexpr double kMostAtoms = 100000;

    // None for counts that are not whole, more than kMostAtoms atoms, or an
    // element the isotope table has no isotopes for.
    std::optional<double> massOf(const IsotopicFormula& formula);

  private:
    double modeMass(const ElementIsotopes& element, int count);
    double modeMassOfLargeCount(const ElementIsotopes& element, int count);
    static double computedModeMass(const ElementIsotopes& element, int count);

    // Counts below this are looked up by index, larger ones by a key.
    static constexpr int kIndexedCounts = 4096;
    // By atomic number, then count; NaN where not yet computed.
    std::vector<std::vector<double>> indexed_;
    std::unordered_map<std::uint64_t, double> modeMasses_;  // by atomic number and count
    std::vector<double> terms_;  // each kind's share of the latest formula, its room reused
};

}  // namespace quorvane
