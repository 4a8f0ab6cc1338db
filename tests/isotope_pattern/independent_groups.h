#pragma once

#include <map>

#include "test_formulas.h"

namespace quorvane::testing {

// One nominal mass of a formula: the probability of its isotopologues
// together, and their probability-weighted mean mass.
struct IndependentGroup {
    long double probability = 0;
    long double mass = 0;
};

// Every nominal mass of `formula`, found by adding its atoms one at a time to
// a map from nominal mass to group, in long double, with the isotope table's
// abundances as they are. Slow and plain, and unlike the program's way, so that
// each checks the other.
std::map<long, IndependentGroup> independentGroups(const TestFormula& formula);

}  // namespace quorvane::testing
