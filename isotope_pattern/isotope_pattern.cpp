/*
 * Chooses between the coarse and the fine calculation and holds the steps they share. Each view
 * begins with `startPattern` and returns at once if that set a problem, asks `cancelledBy` between
 * its stages, and ends with `finishPattern` once its peaks are complete.
 */
#include "isotope_pattern/isotope_pattern.h"

#include <algorithm>

#include "isotope_pattern/pattern_steps.h"

namespace quorvane {

IsotopePattern startPattern(const PatternFormula& formula, PatternView view) {
    IsotopePattern pattern;
    pattern.view = view;
    pattern.charge = formula.charge;
    if (formula.atoms.empty()) {
        pattern.problem = kNotAFormula;
    } else if (formula.atomTotal() > kMostPatternAtoms) {
        pattern.problem = kTooManyAtoms;
    }
    return pattern;
}

bool cancelledBy(const std::stop_token& stop, IsotopePattern& pattern) {
    if (!stop.stop_requested()) return false;
    pattern.cancelled = true;
    return true;
}

// Both values are recomputed from zero, so the result depends on the current peaks alone; without
// peaks both stay 0, and `relativePercent` has nothing to divide by.
void finishPattern(IsotopePattern& pattern) {
    pattern.largestProbability = 0;
    pattern.coveredProbability = 0;
    for (const IsotopePeak& peak : pattern.peaks) {
        pattern.largestProbability = std::max(pattern.largestProbability, peak.probability);
        pattern.coveredProbability += peak.probability;
    }
}

IsotopePattern isotopePattern(const PatternFormula& formula, PatternView view, double coverage,
                              std::stop_token stop) {
    return view == PatternView::Coarse ? coarsePattern(formula, coverage, std::move(stop))
                                       : finePattern(formula, coverage, std::move(stop));
}

}  // namespace quorvane
