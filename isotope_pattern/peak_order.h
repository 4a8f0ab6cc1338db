#pragma once

#include <cstddef>
#include <vector>

#include "isotope_pattern/isotope_pattern.h"

namespace quorvane {

// The peaks given as two arrays, written into `peaks` by mass (equal masses in
// no particular order). Linear time: a fine pattern holds up to millions of
// isotopologues, and a comparison sort of those takes twice as long as IsoSpec
// takes to find them.
void sortPeaksByMass(const double* masses, const double* probabilities, std::size_t count,
                     std::vector<IsotopePeak>& peaks);

}  // namespace quorvane
