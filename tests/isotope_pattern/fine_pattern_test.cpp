// The fine view against IsoSpec called directly, with its own formula reader.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <numeric>
#include <vector>

#include "isospec_reference.h"
#include "isotope_pattern/isotope_pattern.h"
#include "support/row_name.h"
#include "test_formulas.h"

namespace quorvane::testing {
namespace {

constexpr double kElectron = 0.0005485799090441;

struct FineCase {
    const char* formula;
    int charge;
    double coverage;
};

void PrintTo(const FineCase& row, std::ostream* out) {
    *out << row.formula << " charge " << row.charge << " coverage " << row.coverage;
}

class FinePatternTest : public ::testing::TestWithParam<FineCase> {};

// IsoSpec's own reader wants every count written: "S1O4".
std::string isoSpecFormula(const TestFormula& formula) {
    std::string text;
    for (const TestAtom& atom : formula.atoms) text += atom.symbol + std::to_string(atom.count);
    return text;
}

TEST_P(FinePatternTest, IsTheOptimalSetThatIsoSpecFinds) {
    const FineCase& row = GetParam();
    const IsotopePattern pattern =
        finePattern(patternFormulaOf(testFormula(row.formula, row.charge)), row.coverage);
    const std::vector<IsotopePeak> direct =
        isoSpecPeaksByMass(isoSpecFormula(testFormula(row.formula)), row.coverage);

    ASSERT_TRUE(pattern.problem.empty());
    ASSERT_EQ(pattern.peaks.size(), direct.size());
    const double sum = std::accumulate(
        pattern.peaks.begin(), pattern.peaks.end(), 0.0,
        [](double total, const IsotopePeak& peak) { return total + peak.probability; });
    EXPECT_GE(sum, row.coverage);
    double directSum = 0;
    for (const IsotopePeak& peak : direct) directSum += peak.probability;
    EXPECT_NEAR(sum, directSum, 1e-12);
    EXPECT_NEAR(pattern.coveredProbability, sum, 1e-12);
    EXPECT_TRUE(
        std::is_sorted(pattern.peaks.begin(), pattern.peaks.end(),
                       [](const IsotopePeak& a, const IsotopePeak& b) { return a.mass < b.mass; }));
    double largest = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) {
        double mz = direct[i].mass;
        if (row.charge != 0) mz = (mz - row.charge * kElectron) / std::abs(row.charge);
        ASSERT_NEAR(pattern.peaks[i].mass, mz, 1e-9) << i;
        largest = std::max(largest, direct[i].probability);
    }
    EXPECT_DOUBLE_EQ(pattern.largestProbability, largest);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, FinePatternTest,
    ::testing::Values(FineCase{"C100H202", 0, 0.999}, FineCase{"C8H10N4O2", 0, 0.999},
                      FineCase{"C6Br6", 0, 0.999}, FineCase{"C6Cl6", 0, 0.999},
                      FineCase{"SO4", -2, 0.999}, FineCase{"C100H202", 0, 0.99},
                      FineCase{"C100H202", 0, 0.9999}, FineCase{"C8H10N4O2", 0, 0.5},
                      FineCase{"C2934H4615N781O897S39", 0, 0.999}),
    (test_support::RowName<&FineCase::formula, &FineCase::charge>{}));

TEST(FinePattern, BovineSerumAlbuminHoldsItsPublishedCount) {
    const IsotopePattern pattern =
        finePattern(patternFormulaOf(testFormula("C2934H4615N781O897S39")), kDefaultCoverage);
    EXPECT_EQ(pattern.peaks.size(), 887634u);
}

// A labelled atom is one isotope: the fine pattern of the labelled glucose is
// that of the rest, each isotopologue six carbon-13 masses on.
TEST(FinePattern, LabelledAtomsAreOneIsotope) {
    const IsotopePattern labelled =
        finePattern(patternFormulaOf(testFormula("[13C]6H12O6")), kDefaultCoverage);
    const IsotopePattern rest =
        finePattern(patternFormulaOf(testFormula("H12O6")), kDefaultCoverage);
    ASSERT_EQ(labelled.peaks.size(), rest.peaks.size());
    for (std::size_t i = 0; i < rest.peaks.size(); ++i) {
        EXPECT_NEAR(labelled.peaks[i].mass, rest.peaks[i].mass + 6 * 13.0033548352, 1e-9);
        EXPECT_NEAR(labelled.peaks[i].probability, rest.peaks[i].probability, 1e-15);
    }
}

}  // namespace
}  // namespace quorvane::testing
