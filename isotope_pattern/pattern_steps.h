#pragma once

#include "isotope_pattern/isotope_pattern.h"

namespace quorvane {

// What both views do before and after their own calculation.

// A pattern of `view` for `formula`, with no peaks yet; its problem is set for
// a formula that gets none: no atoms, or too many.
IsotopePattern startPattern(const PatternFormula& formula, PatternView view);

// True, with `pattern` marked cancelled, once `stop` is requested.
bool cancelledBy(const std::stop_token& stop, IsotopePattern& pattern);

// The m/z of an ion of `charge` and `mass` (the atoms' masses together); the
// mass itself for a neutral formula.
template <typename Real>
Real massToChargeOf(Real mass, int charge) {
    if (charge == 0) return mass;
    const Real ion = mass - Real(charge) * Real(kElectronMass);
    return ion / Real(charge > 0 ? charge : -charge);
}

// Sets the largest and the covered probability from the peaks.
void finishPattern(IsotopePattern& pattern);

}  // namespace quorvane
