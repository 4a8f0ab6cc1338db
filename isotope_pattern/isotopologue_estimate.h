#pragma once

#include "isotope_pattern/pattern_formula.h"

namespace quorvane {

// About how many isotopologues the fine pattern of `formula` at `coverage`
// holds, without calculating them: the counts of each kind's isotopes are
// nearly normally distributed, and the region of that normal distribution
// that holds `coverage` has about as many lattice points (isotopologues) as
// its volume. Within a factor of two for large formulas, which is all a limit
// needs; for small ones it is far below any limit.
double estimatedIsotopologues(const PatternFormula& formula, double coverage);

}  // namespace quorvane
