#include "isotope_pattern/peak_order.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvane {
namespace {

// Below this many, a comparison sort is quicker than the passes.
constexpr std::size_t kFewPeaks = 512;

struct KeyedIndex {
    std::uint32_t key;
    std::uint32_t index;
};

// Each mass becomes a 32-bit key that grows with it; four passes of a stable
// counting sort, one byte of the key each, order the keys (boost's
// spreadsort, tried on a protein's 900,000 isotopologues, took three times as
// long). Masses that share a key end up next to each other in any order, and
// a pass of insertion sort, short because the rest is in order, sorts those.
void sortByKeys(std::vector<KeyedIndex>& items) {
    constexpr int kBits = 8;
    constexpr int kPasses = 32 / kBits;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    std::array<std::array<std::size_t, kBuckets + 1>, kPasses> starts{};
    for (const KeyedIndex& item : items) {
        for (int pass = 0; pass < kPasses; ++pass) {
            ++starts[pass][((item.key >> (pass * kBits)) & (kBuckets - 1)) + 1];
        }
    }
    std::vector<KeyedIndex> spare(items.size());
    for (int pass = 0; pass < kPasses; ++pass) {
        auto& start = starts[pass];
        for (std::size_t bucket = 0; bucket < kBuckets; ++bucket)
            start[bucket + 1] += start[bucket];
        for (const KeyedIndex& item : items) {
            spare[start[(item.key >> (pass * kBits)) & (kBuckets - 1)]++] = item;
        }
        items.swap(spare);
    }
}

}  // namespace

void sortPeaksByMass(const double* masses, const double* probabilities, std::size_t count,
                     std::vector<IsotopePeak>& peaks) {
    peaks.resize(count);
    if (count < kFewPeaks || count > UINT32_MAX) {
        for (std::size_t i = 0; i < count; ++i) peaks[i] = {masses[i], probabilities[i]};
        std::sort(peaks.begin(), peaks.end(),
                  [](const IsotopePeak& a, const IsotopePeak& b) { return a.mass < b.mass; });
        return;
    }
    const auto [lightest, heaviest] = std::minmax_element(masses, masses + count);
    const double low = *lightest;
    const double range = *heaviest - low;
    // A little below 2^32, so that rounding cannot carry a key past it.
    const double scale = range > 0 ? 4294963200.0 / range : 0;
    std::vector<KeyedIndex> items(count);
    for (std::size_t i = 0; i < count; ++i) {
        items[i] = {static_cast<std::uint32_t>((masses[i] - low) * scale),
                    static_cast<std::uint32_t>(i)};
    }
    sortByKeys(items);
    for (std::size_t i = 0; i < count; ++i) {
        peaks[i] = {masses[items[i].index], probabilities[items[i].index]};
    }
    for (std::size_t i = 1; i < count; ++i) {
        if (!(peaks[i].mass < peaks[i - 1].mass)) continue;
        const IsotopePeak moved = peaks[i];
        std::size_t j = i;
        for (; j > 0 && peaks[j - 1].mass > moved.mass; --j) peaks[j] = peaks[j - 1];
        peaks[j] = moved;
    }
}

}  // namespace quorvane
