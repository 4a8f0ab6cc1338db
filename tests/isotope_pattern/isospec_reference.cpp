/*
 * Runs IsoSpec on a formula text and returns the isotopologues it lists as peaks in mass order, as
 * a reference for the tests.
 */
#include "isospec_reference.h"

#include <IsoSpec++/fixedEnvelopes.h>
#include <IsoSpec++/isoSpec++.h>

#include <algorithm>

namespace quorvane::testing {

std::vector<IsotopePeak> isoSpecPeaksByMass(const std::string& formula, double coverage) {
    // The last argument asks IsoSpec to trim its set, so that it stops at the coverage.
    const IsoSpec::FixedEnvelope envelope =
        IsoSpec::FixedEnvelope::FromTotalProb(IsoSpec::Iso(formula), coverage, true);
    std::vector<IsotopePeak> peaks;
    for (std::size_t i = 0; i < envelope.confs_no(); ++i) {
        peaks.push_back({envelope.mass(i), envelope.prob(i)});
    }
    std::sort(peaks.begin(), peaks.end(),
              [](const IsotopePeak& a, const IsotopePeak& b) { return a.mass < b.mass; });
    return peaks;
}

}  // namespace quorvane::testing
