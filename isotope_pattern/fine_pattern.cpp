// The fine view: IsoSpec's smallest set of isotopologues that reaches the coverage.
#include <IsoSpec++/fixedEnvelopes.h>
#include <IsoSpec++/isoSpec++.h>

#include <mutex>
#include <new>
#include <vector>

#include "isotope_pattern/isotope_pattern.h"
#include "isotope_pattern/isotopologue_estimate.h"
#include "isotope_pattern/pattern_steps.h"
#include "isotope_pattern/peak_order.h"

namespace quorvane {
namespace {

// IsoSpec trims the last layer to the optimal set with pivots drawn from one
// random generator that all its callers share: one calculation at a time.
std::mutex& isoSpecInUse() {
    static std::mutex mutex;
    return mutex;
}

// Flattens the formula into the parallel arrays IsoSpec takes, one entry or row per kind of atom:
// eight carbon atoms with two isotopes add 2 to `isotopeCounts`, 8 to `atomCounts`, and a row of
// two values to each table.
IsoSpec::FixedEnvelope isotopologues(const PatternFormula& formula, double coverage) {
    std::vector<int> isotopeCounts;
    std::vector<int> atomCounts;
    std::vector<std::vector<double>> masses;
    std::vector<std::vector<double>> abundances;
    for (const PatternAtoms& kind : formula.atoms) {
        isotopeCounts.push_back(int(kind.isotopes.size()));
        atomCounts.push_back(kind.count);
        masses.emplace_back();
        abundances.emplace_back();
        for (const PatternIsotope& isotope : kind.isotopes) {
            masses.back().push_back(isotope.mass);
            abundances.back().push_back(isotope.abundance);
        }
    }
    // The row pointers are taken only now, because a `push_back` into a row can move its buffer
    // and leave an earlier pointer dangling.
    std::vector<const double*> massRows;
    std::vector<const double*> abundanceRows;
    for (std::size_t i = 0; i < masses.size(); ++i) {
        massRows.push_back(masses[i].data());
        abundanceRows.push_back(abundances[i].data());
    }
    // The lock is held until the returned envelope has been built, so the whole calculation runs
    // under it; flattening the formula above needs no lock.
    std::lock_guard lock(isoSpecInUse());
    return IsoSpec::FixedEnvelope::FromTotalProb(
        IsoSpec::Iso(int(formula.atoms.size()), isotopeCounts.data(), atomCounts.data(),
                     massRows.data(), abundanceRows.data()),
        coverage, /*optimize=*/true);
}

}  // namespace

IsotopePattern finePattern(const PatternFormula& formula, double coverage, std::stop_token stop) {
    IsotopePattern pattern = startPattern(formula, PatternView::Fine);
    if (!pattern.problem.empty()) return pattern;
    // The estimate comes before IsoSpec is called, since a calculation once begun cannot be
    // stopped.
    if (estimatedIsotopologues(formula, coverage) > kMostIsotopologues) {
        pattern.problem = kTooManyIsotopologues;
        return pattern;
    }
    if (cancelledBy(stop, pattern)) return pattern;
    try {
        IsoSpec::FixedEnvelope envelope = isotopologues(formula, coverage);
        if (cancelledBy(stop, pattern)) return pattern;
        sortPeaksByMass(envelope.masses(), envelope.probs(), envelope.confs_no(), pattern.peaks);
    } catch (const std::bad_alloc&) {
        // The memory can also run out while the peaks are sorted, after `peaks` has been resized.
        // Clearing it keeps a pattern with a problem free of peaks.
        pattern.peaks.clear();
        pattern.problem = kNoMemoryForPattern;
        return pattern;
    }
    // Converting after the sort keeps the order: each mass is shifted by the same electron masses
    // and divided by the same positive number.
    if (formula.charge != 0) {
        for (IsotopePeak& peak : pattern.peaks) {
            peak.mass = massToChargeOf(peak.mass, formula.charge);
        }
    }
    finishPattern(pattern);
    return pattern;
}

}  // namespace quorvane
