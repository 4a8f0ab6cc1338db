// The coarse view: the distribution over nominal masses, convolved exactly in
// long double, each group with its probability-weighted mean mass.
#include <algorithm>
#include <numeric>
#include <vector>

#include "isotope_pattern/isotope_pattern.h"
#include "isotope_pattern/pattern_steps.h"

namespace quorvane {
namespace {

// The probability of each mass number, and the sum of probability times mass
// of the isotopologues of that mass number (their mean mass times the probability).
struct MassNumberDistribution {
    long first = 0;  // the mass number of the first entry
    std::vector<long double> probability;
    std::vector<long double> massMoment;

    std::size_t size() const { return probability.size(); }
};

// Entries this far below the largest are dropped from both ends as the
// distributions grow: they could not move any printed digit, and without them
// a large formula's distribution stays a few hundred entries long.
constexpr long double kNegligible = 1e-40L;

void dropNegligibleEnds(MassNumberDistribution& d) {
    const long double largest = *std::max_element(d.probability.begin(), d.probability.end());
    const long double floor = largest * kNegligible;
    std::size_t begin = 0;
    std::size_t end = d.size();
    while (begin + 1 < end && d.probability[begin] < floor) ++begin;
    while (end > begin + 1 && d.probability[end - 1] < floor) --end;
    if (begin == 0 && end == d.size()) return;
    d.probability.erase(d.probability.begin() + long(end), d.probability.end());
    d.massMoment.erase(d.massMoment.begin() + long(end), d.massMoment.end());
    d.probability.erase(d.probability.begin(), d.probability.begin() + long(begin));
    d.massMoment.erase(d.massMoment.begin(), d.massMoment.begin() + long(begin));
    d.first += long(begin);
}

// The distribution of two independent parts together: probabilities multiply,
// and the mass of a combination is the sum of the parts' masses.
MassNumberDistribution combined(const MassNumberDistribution& a, const MassNumberDistribution& b) {
    MassNumberDistribution sum;
    sum.first = a.first + b.first;
    sum.probability.assign(a.size() + b.size() - 1, 0.0L);
    sum.massMoment.assign(a.size() + b.size() - 1, 0.0L);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const long double p = a.probability[i];
        const long double m = a.massMoment[i];
        if (p == 0) continue;
        long double* probability = sum.probability.data() + i;
        long double* moment = sum.massMoment.data() + i;
        for (std::size_t j = 0; j < b.size(); ++j) {
            probability[j] += p * b.probability[j];
            moment[j] += m * b.probability[j] + p * b.massMoment[j];
        }
    }
    dropNegligibleEnds(sum);
    return sum;
}

MassNumberDistribution oneAtom(const PatternAtoms& kind) {
    MassNumberDistribution d;
    d.first = kind.isotopes.front().massNumber;
    const long last = kind.isotopes.back().massNumber;
    d.probability.assign(std::size_t(last - d.first + 1), 0.0L);
    d.massMoment.assign(d.probability.size(), 0.0L);
    for (const PatternIsotope& isotope : kind.isotopes) {
        const auto at = std::size_t(isotope.massNumber - d.first);
        d.probability[at] += isotope.abundance;
        d.massMoment[at] += static_cast<long double>(isotope.abundance) * isotope.mass;
    }
    return d;
}

MassNumberDistribution nothing() {
    return MassNumberDistribution{0, {1.0L}, {0.0L}};
}

// `count` atoms of one kind, by repeated squaring.
MassNumberDistribution atomsOf(const PatternAtoms& kind, std::stop_token stop) {
    MassNumberDistribution result = nothing();
    MassNumberDistribution power = oneAtom(kind);
    for (int count = kind.count; count > 0 && !stop.stop_requested(); count >>= 1) {
        if (count & 1) result = combined(result, power);
        if (count > 1) power = combined(power, power);
    }
    return result;
}

}  // namespace

IsotopePattern coarsePattern(const PatternFormula& formula, double coverage, std::stop_token stop) {
    IsotopePattern pattern = startPattern(formula, PatternView::Coarse);
    if (!pattern.problem.empty()) return pattern;

    MassNumberDistribution whole = nothing();
    for (const PatternAtoms& kind : formula.atoms) {
        whole = combined(whole, atomsOf(kind, stop));
        if (stop.stop_requested()) break;
    }
    if (cancelledBy(stop, pattern)) return pattern;

    // The most probable groups until together they reach the coverage, then by mass.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole.probability[i] > 0) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&whole](std::size_t a, std::size_t b) {
        return whole.probability[a] > whole.probability[b];
    });
    long double covered = 0;
    std::size_t kept = 0;
    while (kept < order.size() && covered < coverage) covered += whole.probability[order[kept++]];
    order.resize(kept);
    std::sort(order.begin(), order.end());

    pattern.peaks.reserve(order.size());
    pattern.shifts.reserve(order.size());
    for (const std::size_t i : order) {
        const long double mean = whole.massMoment[i] / whole.probability[i];
        pattern.peaks.push_back({static_cast<double>(massToChargeOf(mean, formula.charge)),
                                 static_cast<double>(whole.probability[i])});
        pattern.shifts.push_back(whole.first + long(i) - formula.nominalMass);
    }
    finishPattern(pattern);
    return pattern;
}

}  // namespace quorvane
