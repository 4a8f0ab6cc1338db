// The coarse view against the independent computation of every group.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

#include "independent_groups.h"
#include "isotope_pattern/isotope_pattern.h"
#include "support/row_name.h"
#include "test_formulas.h"

namespace quorvane::testing {
namespace {

constexpr long double kElectron = 0.0005485799090441L;

struct CoarseCase {
    const char* formula;
    int charge;
    double coverage;
};

void PrintTo(const CoarseCase& row, std::ostream* out) {
    *out << row.formula << " charge " << row.charge << " coverage " << row.coverage;
}

class CoarsePatternTest : public ::testing::TestWithParam<CoarseCase> {};

// What the coarse view should list: the most probable groups until they reach
// the coverage, by mass, each at its m/z.
struct ExpectedGroup {
    long nominal;
    long double probability;
    long double mz;
};

std::vector<ExpectedGroup> expectedGroups(const CoarseCase& row) {
    const TestFormula formula = testFormula(row.formula, row.charge);
    std::vector<ExpectedGroup> all;
    for (const auto& [nominal, group] : independentGroups(formula)) {
        long double mz = group.mass;
        if (row.charge != 0) mz = (mz - row.charge * kElectron) / std::abs(row.charge);
        all.push_back({nominal, group.probability, mz});
    }
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.probability > b.probability; });
    long double covered = 0;
    std::vector<ExpectedGroup> kept;
    for (const ExpectedGroup& group : all) {
        if (covered >= row.coverage) break;
        covered += group.probability;
        kept.push_back(group);
    }
    std::sort(kept.begin(), kept.end(),
              [](const auto& a, const auto& b) { return a.nominal < b.nominal; });
    return kept;
}

TEST_P(CoarsePatternTest, AgreesWithTheIndependentConvolution) {
    const CoarseCase& row = GetParam();
    const PatternFormula formula = patternFormulaOf(testFormula(row.formula, row.charge));
    const IsotopePattern pattern = coarsePattern(formula, row.coverage);
    const std::vector<ExpectedGroup> expected = expectedGroups(row);

    ASSERT_TRUE(pattern.problem.empty());
    ASSERT_EQ(pattern.peaks.size(), expected.size());
    ASSERT_EQ(pattern.shifts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pattern.peaks[i].probability, double(expected[i].probability), 1e-9);
        EXPECT_NEAR(pattern.peaks[i].mass, double(expected[i].mz), 1e-6);
        EXPECT_EQ(pattern.shifts[i], expected[i].nominal - formula.nominalMass);
    }
    EXPECT_GE(pattern.coveredProbability, row.coverage);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, CoarsePatternTest,
    ::testing::Values(CoarseCase{"C100H202", 0, 0.999}, CoarseCase{"C8H10N4O2", 0, 0.999},
                      CoarseCase{"C6Br6", 0, 0.999}, CoarseCase{"C6Cl6", 0, 0.999},
                      CoarseCase{"[13C]6H12O6", 0, 0.999}, CoarseCase{"SO4", -2, 0.999},
                      CoarseCase{"NH4", 1, 0.999}, CoarseCase{"Fe2O3", 0, 0.999},
                      CoarseCase{"C6Br6", 0, 0.99}, CoarseCase{"C6Br6", 0, 0.9999},
                      CoarseCase{"C100H202", 0, 0.5}, CoarseCase{"C6Cl6", 0, 0.999999999},
                      CoarseCase{"C2934H4615N781O897S39", 0, 0.999}),
    (test_support::RowName<&CoarseCase::formula, &CoarseCase::charge>{}));

TEST(CoarsePattern, HexabromobenzeneIsTallestAtMPlus6) {
    const IsotopePattern pattern =
        coarsePattern(patternFormulaOf(testFormula("C6Br6")), kDefaultCoverage);
    const auto tallest = std::max_element(
        pattern.peaks.begin(), pattern.peaks.end(),
        [](const auto& a, const auto& b) { return a.probability < b.probability; });
    EXPECT_NEAR(tallest->mass, 551.5039, 5e-5);
    EXPECT_EQ(pattern.shifts[std::size_t(tallest - pattern.peaks.begin())], 6);
    EXPECT_DOUBLE_EQ(pattern.largestProbability, tallest->probability);
    EXPECT_DOUBLE_EQ(pattern.relativePercent(*tallest), 100);
}

// The groups of iron's lighter isotope come before M, whose mass number is that
// of 56Fe: 54Fe twice is M-4, 54Fe and 56Fe M-2, 54Fe and 57Fe M-1; nothing
// makes M-3.
TEST(CoarsePattern, IronOxideStartsBelowM) {
    const IsotopePattern pattern =
        coarsePattern(patternFormulaOf(testFormula("Fe2O3")), kDefaultCoverage);
    ASSERT_GE(pattern.shifts.size(), 4u);
    EXPECT_EQ(pattern.shifts[0], -4);
    EXPECT_EQ(pattern.shifts[1], -2);
    EXPECT_EQ(pattern.shifts[2], -1);
    EXPECT_EQ(pattern.shifts[3], 0);
}

// A labelled atom is its one isotope: the labelled glucose's M is 186, and its
// pattern that of the unlabelled part alone, six carbon-13 masses on.
TEST(CoarsePattern, LabelledAtomsShiftTheWholePattern) {
    const IsotopePattern labelled =
        coarsePattern(patternFormulaOf(testFormula("[13C]6H12O6")), kDefaultCoverage);
    const IsotopePattern rest = coarsePattern(patternFormulaOf(testFormula("H12O6")), 0.999);
    ASSERT_EQ(labelled.peaks.size(), rest.peaks.size());
    for (std::size_t i = 0; i < rest.peaks.size(); ++i) {
        EXPECT_NEAR(labelled.peaks[i].mass, rest.peaks[i].mass + 6 * 13.0033548352, 1e-9);
        EXPECT_NEAR(labelled.peaks[i].probability, rest.peaks[i].probability, 1e-15);
        EXPECT_EQ(labelled.shifts[i], rest.shifts[i]);
    }
}

}  // namespace
}  // namespace quorvane::testing
