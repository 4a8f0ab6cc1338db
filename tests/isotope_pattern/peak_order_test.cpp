/*
 * Feeds generated masses to the peak sort and checks that the output is in order and is a
 * permutation of the input. Each probability serves as a tag that leads from a sorted peak back to
 * its place in the input.
 */
#include "isotope_pattern/peak_order.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <random>
#include <vector>

#include "support/row_name.h"

namespace quorvane::testing {
namespace {

struct OrderCase {
    const char* name;
    std::size_t count;
    double lightest;
    double spread;  // masses lie in [lightest, lightest + spread)
    int distinct;   // 0: every mass drawn anew; else only this many masses, repeated
};

void PrintTo(const OrderCase& row, std::ostream* out) {
    *out << row.name;
}

class PeakOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PeakOrderTest, SortsByMassAndKeepsEachPeak) {
    const OrderCase& row = GetParam();
    // A fixed seed repeats the same draws on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> draw(0, row.spread);
    std::vector<double> pool;
    for (int i = 0; i < row.distinct; ++i) pool.push_back(row.lightest + draw(random));
    std::vector<double> masses;
    std::vector<double> probabilities;
    for (std::size_t i = 0; i < row.count; ++i) {
        // An empty pool means a fresh draw for each peak; otherwise the pool's masses take turns,
        // so 7 masses over 50000 peaks give at least 7142 copies of each.
        masses.push_back(pool.empty() ? row.lightest + draw(random) : pool[i % pool.size()]);
        probabilities.push_back(double(i) + 0.5);  // tells each peak apart
    }
    std::vector<IsotopePeak> peaks;
    sortPeaksByMass(masses.data(), probabilities.data(), masses.size(), peaks);

    // The checks below index by peak, so a wrong size ends the test here.
    ASSERT_EQ(peaks.size(), row.count);
    EXPECT_TRUE(std::is_sorted(peaks.begin(), peaks.end(),
                               [](const auto& a, const auto& b) { return a.mass < b.mass; }));
    std::vector<bool> seen(row.count, false);
    for (const IsotopePeak& peak : peaks) {
        // Truncation recovers the input index from the tag: peak 3 carries 3.5 and reads back as
        // 3. With the sizes equal, an index in range and never seen twice means that no peak was
        // lost or doubled. The mass is then compared with the input array, which must still be in
        // its original order after the sort.
        const auto index = std::size_t(peak.probability);
        ASSERT_LT(index, row.count);
        EXPECT_FALSE(seen[index]);
        seen[index] = true;
        EXPECT_EQ(peak.mass, masses[index]);
    }
}

// In the crowded row, doubles near 500 lie about 5.7e-14 apart, so a spread of 1e-9 holds only
// some 17600 values and many of the 100000 masses coincide.
INSTANTIATE_TEST_SUITE_P(Shapes, PeakOrderTest,
                         ::testing::Values(OrderCase{"none", 0, 100, 1, 0},
                                           OrderCase{"one", 1, 100, 1, 0},
                                           OrderCase{"few", 511, 100, 10, 0},
                                           OrderCase{"just_enough", 512, 100, 10, 0},
                                           OrderCase{"protein", 200000, 66400, 90, 0},
                                           // Masses far closer than the keys tell apart.
                                           OrderCase{"crowded", 100000, 500, 1e-9, 0},
                                           OrderCase{"repeated", 50000, 300, 5, 7},
                                           OrderCase{"all_equal", 5000, 300, 5, 1}),
                         test_support::RowName<&OrderCase::name>{});

}  // namespace
}  // namespace quorvane::testing
