#pragma once

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/elements/elements.h"
#include "isotope_pattern/pattern_formula.h"
#include "isotopes/most_abundant_isotopologue.h"

namespace quorvane {

// The two views of a formula's isotope pattern.
enum class PatternView {
    // The exact distribution over nominal masses: one peak per group M+k, at
    // the group's probability-weighted mean mass.
    Coarse,
    // The isotopologues themselves, each at its own mass.
    Fine,
};

struct IsotopePeak {
    double mass = 0;  // m/z for an ion
    double probability = 0;
};

// The peaks of one view: the most probable ones whose probabilities together
// reach the coverage asked for, listed by mass.
struct IsotopePattern {
    PatternView view = PatternView::Coarse;
    std::vector<IsotopePeak> peaks;
    // Coarse view only: the k of each peak's name M+k, its nominal mass less the
    // formula's (in mass units, also for an ion).
    std::vector<long> shifts;
    int charge = 0;
    double largestProbability = 0;  // 100 % of the relative intensities
    double coveredProbability = 0;  // the listed peaks' together
    // Why there are no peaks; empty when there are.
    std::u16string problem;
    // The calculation was stopped before its end; it holds nothing.
    bool cancelled = false;

    bool hasPeaks() const { return !peaks.empty(); }
    double relativePercent(const IsotopePeak& peak) const {
        return 100 * peak.probability / largestProbability;
    }
};

inline constexpr double kDefaultCoverage = 0.999;
// Beyond this many atoms neither view is calculated, as the exact masses give
// no isotopologue values then.
inline constexpr long kMostPatternAtoms = long(MostAbundantIsotopologue::kMostAtoms);
// A fine pattern estimated to hold more isotopologues than this is not
// calculated: it would take seconds and hundreds of megabytes.
inline constexpr double kMostIsotopologues = 5e6;

inline const std::u16string kNotAFormula = u"No isotope pattern: the entry is not a formula";
inline const std::u16string kCountsNotWhole =
    u"No isotope pattern: the counts are not whole numbers";
inline std::u16string noIsotopeData(std::u16string_view symbol) {
    return u"No isotope pattern: " + std::u16string(symbol) + u" has no isotope data";
}
inline const std::u16string kChargedEntryHasNoIons =
    u"No isotope pattern: the entry is an ion already";
inline const std::u16string kIonCannotForm =
    u"No isotope pattern: the formula has too few hydrogen atoms for this ion";
inline const std::u16string kTooManyAtoms = u"No isotope pattern: more than 100,000 atoms";
inline const std::u16string kTooManyIsotopologues =
    u"No fine pattern: more than 5,000,000 isotopologues (the coarse view has the groups)";
inline const std::u16string kNoMemoryForPattern = u"No isotope pattern: not enough memory";

// `coverage` in (0, 1). A set `stop` ends the calculation early, with `cancelled`.
IsotopePattern coarsePattern(const PatternFormula& formula, double coverage,
                             std::stop_token stop = {});
// The smallest set of isotopologues whose probabilities reach `coverage`, by
// IsoSpec's total-probability generator. IsoSpec itself cannot be stopped;
// `stop` is looked at before and after it.
IsotopePattern finePattern(const PatternFormula& formula, double coverage,
                           std::stop_token stop = {});
IsotopePattern isotopePattern(const PatternFormula& formula, PatternView view, double coverage,
                              std::stop_token stop = {});

}  // namespace quorvane
