#include "isotope_pattern/peak_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace quorvane {
namespace {

// Below this many, a comparison sort is quicker than the passes; within a
// bucket, insertion sort is.
constexpr std::size_t kFewPeaks = 512;
constexpr std::size_t kFewInBucket = 64;

constexpr int kDigitBits = 8;
constexpr std::size_t kDigits = std::size_t(1) << kDigitBits;
constexpr std::uint32_t kDigitMask = kDigits - 1;

// Each mass becomes a 32-bit key that grows with it.
class MassKey {
  public:
    MassKey(double lightest, double heaviest)
        : lightest_(lightest),
          // A little below 2^32, so that rounding cannot carry a key past it.
          scale_(heaviest > lightest ? 4294963200.0 / (heaviest - lightest) : 0) {}
    std::uint32_t operator()(double mass) const {
        return static_cast<std::uint32_t>((mass - lightest_) * scale_);
    }

  private:
    double lightest_;
    double scale_;
};

void insertionSort(IsotopePeak* first, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        if (!(first[i].mass < first[i - 1].mass)) continue;
        const IsotopePeak moved = first[i];
        std::size_t j = i;
        for (; j > 0 && first[j - 1].mass > moved.mass; --j) first[j] = first[j - 1];
        first[j] = moved;
    }
}

// The peaks of one bucket by the lower three bytes of their keys: three passes
// of a stable counting sort, in a bucket small enough to stay in the cache.
class BucketSorter {
  public:
    explicit BucketSorter(const MassKey& key) : key_(key) {}

    void sort(IsotopePeak* first, std::size_t count) {
        if (count < kFewInBucket) {
            insertionSort(first, count);
            return;
        }
        spare_.resize(count);
        keys_.resize(count);
        spareKeys_.resize(count);
        std::array<std::array<std::size_t, kDigits + 1>, 3> starts{};
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t key = key_(first[i].mass);
            keys_[i] = key;
            for (int pass = 0; pass < 3; ++pass) {
                ++starts[pass][((key >> (pass * kDigitBits)) & kDigitMask) + 1];
            }
        }
        IsotopePeak* from = first;
        IsotopePeak* to = spare_.data();
        std::uint32_t* fromKeys = keys_.data();
        std::uint32_t* toKeys = spareKeys_.data();
        for (int pass = 0; pass < 3; ++pass) {
            auto& start = starts[pass];
            for (std::size_t digit = 0; digit < kDigits; ++digit) start[digit + 1] += start[digit];
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t at = start[(fromKeys[i] >> (pass * kDigitBits)) & kDigitMask]++;
                to[at] = from[i];
                toKeys[at] = fromKeys[i];
            }
            std::swap(from, to);
            std::swap(fromKeys, toKeys);
        }
        // An odd number of passes leaves them in the spare buffer.
        std::memcpy(first, from, count * sizeof(IsotopePeak));
    }

  private:
    const MassKey& key_;
    std::vector<IsotopePeak> spare_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> spareKeys_;
};

}  // namespace

// A radix sort: one pass sorts the peaks into 256 buckets by the top byte of
// their keys, then each bucket is sorted by the other three bytes while it
// stays in the cache (boost's spreadsort, tried on a protein's 900,000
// isotopologues, took four times as long, a plain four-pass radix sort twice).
// Masses that share a key end up next to each other in any order, and a pass
// of insertion sort, short because the rest is in order, sorts those.
void sortPeaksByMass(const double* masses, const double* probabilities, std::size_t count,
                     std::vector<IsotopePeak>& peaks) {
    peaks.resize(count);
    if (count < kFewPeaks) {
        for (std::size_t i = 0; i < count; ++i) peaks[i] = {masses[i], probabilities[i]};
        std::sort(peaks.begin(), peaks.end(),
                  [](const IsotopePeak& a, const IsotopePeak& b) { return a.mass < b.mass; });
        return;
    }
    const auto [lightest, heaviest] = std::minmax_element(masses, masses + count);
    const MassKey key(*lightest, *heaviest);
    std::array<std::size_t, kDigits + 1> starts{};
    for (std::size_t i = 0; i < count; ++i) ++starts[(key(masses[i]) >> 24) + 1];
    for (std::size_t digit = 0; digit < kDigits; ++digit) starts[digit + 1] += starts[digit];
    std::array<std::size_t, kDigits + 1> next = starts;
    for (std::size_t i = 0; i < count; ++i) {
        peaks[next[key(masses[i]) >> 24]++] = {masses[i], probabilities[i]};
    }
    BucketSorter bucket(key);
    for (std::size_t digit = 0; digit < kDigits; ++digit) {
        bucket.sort(peaks.data() + starts[digit], starts[digit + 1] - starts[digit]);
    }
    insertionSort(peaks.data(), count);
}

}  // namespace quorvane
