/*
 * Folds the atoms of a formula together one at a time, so that two parallel sums hold the whole
 * distribution after each atom, and divides them at the end to get mean masses. Both vectors keep
 * equal length, and index i in either means nominal mass `lightest` + i.
 */
#include "independent_groups.h"

#include <vector>

namespace quorvane::testing {

std::map<long, IndependentGroup> independentGroups(const TestFormula& formula) {
    // Carried as probability and probability times mass, indexed by nominal
    // mass from `lightest` on, so that adding an atom is a sum over the groups
    // each of its isotopes moves up.
    long lightest = 0;
    std::vector<long double> probability{1.0L};
    std::vector<long double> weightedMass{0.0L};
    for (const TestAtom& atom : formula.atoms) {
        const std::vector<PatternIsotope> isotopes = tableIsotopes(atom.symbol, atom.massNumber);
        // Takes the isotopes in ascending mass number: otherwise `span` or `up` could come from a
        // negative difference.
        const long low = isotopes.front().massNumber;
        const long span = isotopes.back().massNumber - low;
        for (int n = 0; n < atom.count; ++n) {
            // Each atom widens the range by `span`: two natural carbons go from 1 entry to 2 to 3,
            // with `lightest` at 24.
            std::vector<long double> nextProbability(probability.size() + span, 0.0L);
            std::vector<long double> nextWeightedMass(probability.size() + span, 0.0L);
            for (const PatternIsotope& isotope : isotopes) {
                const long double p = isotope.abundance;
                const std::size_t up = std::size_t(isotope.massNumber - low);
                for (std::size_t i = 0; i < probability.size(); ++i) {
                    nextProbability[i + up] += probability[i] * p;
                    nextWeightedMass[i + up] +=
                        weightedMass[i] * p + probability[i] * p * isotope.mass;
                }
            }
            probability.swap(nextProbability);
            weightedMass.swap(nextWeightedMass);
            lightest += low;
        }
    }
    std::map<long, IndependentGroup> result;
    for (std::size_t i = 0; i < probability.size(); ++i) {
        // Nominal masses that no combination reaches stay at zero, such as 80 for a single Br (79
        // and 81), and would divide by zero.
        if (probability[i] == 0) continue;
        result[lightest + long(i)] = {probability[i], weightedMass[i] / probability[i]};
    }
    return result;
}

}  // namespace quorvane::testing
