#pragma once

#include <string>
#include <vector>

#include "isotope_pattern/isotope_pattern.h"

namespace quorvane::testing {

// IsoSpec called directly, with its own formula reader («C8H10N4O2», every count
// written: «S1O4»): the smallest set of isotopologues that reaches `coverage`,
// sorted by mass here.
std::vector<IsotopePeak> isoSpecPeaksByMass(const std::string& formula, double coverage);

}  // namespace quorvane::testing
