// What gets no pattern, and a calculation that is stopped.
#include <gtest/gtest.h>

#include <ostream>

#include <stop_token>

#include "isospec_reference.h"
#include "isotope_pattern/isotope_pattern.h"
#include "isotope_pattern/isotopologue_estimate.h"
#include "support/row_name.h"
#include "test_formulas.h"

namespace quorvane::testing {
namespace {

struct LimitCase {
    const char* formula;
    PatternView view;
    std::u16string problem;  // empty: a pattern
};

// googletest finds this through the namespace of its argument, so it has to stay beside the struct
// for failures to show the formula.
void PrintTo(const LimitCase& row, std::ostream* out) {
    *out << row.formula << (row.view == PatternView::Coarse ? " coarse" : " fine");
}

class PatternLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PatternLimitTest, GivesThePatternOrSaysWhyNot) {
    const LimitCase& row = GetParam();
    const IsotopePattern pattern =
        isotopePattern(patternFormulaOf(testFormula(row.formula)), row.view, kDefaultCoverage);
    // A pattern has either peaks or a problem, so the empty text doubles as the expectation that
    // there are peaks. No stop token is passed here, hence nothing may be cancelled.
    EXPECT_EQ(pattern.problem, row.problem);
    EXPECT_EQ(pattern.hasPeaks(), row.problem.empty());
    EXPECT_FALSE(pattern.cancelled);
}

// C100000 sits exactly on the atom limit and one more H, 100001 atoms, is refused in both views.
// The albumin row has 92660 atoms, below that limit, so what refuses its fine view is the number
// of isotopologues alone.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PatternLimitTest,
    ::testing::Values(LimitCase{"", PatternView::Coarse, kNotAFormula},
                      LimitCase{"", PatternView::Fine, kNotAFormula},
                      LimitCase{"C100000", PatternView::Coarse, u""},
                      LimitCase{"C100000", PatternView::Fine, u""},
                      LimitCase{"C100000H", PatternView::Coarse, kTooManyAtoms},
                      LimitCase{"C100000H", PatternView::Fine, kTooManyAtoms},
                      // Ten bovine serum albumins in one formula: billions of isotopologues, and
                      // a coarse pattern of a few hundred groups.
                      LimitCase{"C29340H46150N7810O8970S390", PatternView::Coarse, u""},
                      LimitCase{"C29340H46150N7810O8970S390", PatternView::Fine,
                                kTooManyIsotopologues},
                      LimitCase{"F", PatternView::Fine, u""},
                      LimitCase{"[13C]", PatternView::Coarse, u""}),
    (test_support::RowName<&LimitCase::formula, &LimitCase::view>{}));

TEST(PatternLimits, AStoppedCalculationHoldsNothing) {
    std::stop_source stop;
    // The stop is requested before the calculation starts, so the outcome doesn't depend on how
    // fast the machine is.
    stop.request_stop();
    const PatternFormula formula = patternFormulaOf(testFormula("C2934H4615N781O897S39"));
    // Each view has to notice the token by itself; a partial set of peaks would fail here as well.
    for (const PatternView view : {PatternView::Coarse, PatternView::Fine}) {
        const IsotopePattern pattern = isotopePattern(formula, view, 0.999, stop.get_token());
        EXPECT_TRUE(pattern.cancelled);
        EXPECT_FALSE(pattern.hasPeaks());
    }
}

struct EstimateCase {
    const char* formula;
    double coverage;
};

void PrintTo(const EstimateCase& row, std::ostream* out) {
    *out << row.formula << " coverage " << row.coverage;
}

class IsotopologueEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

// Good enough for a limit: within a factor of three of IsoSpec's count.
TEST_P(IsotopologueEstimateTest, IsNearTheCount) {
    const EstimateCase& row = GetParam();
    const double estimate =
        estimatedIsotopologues(patternFormulaOf(testFormula(row.formula)), row.coverage);
    // The same text goes to IsoSpec's reader and to testFormula, so rows must write every count,
    // even a 1. IsoSpec lists the whole set to get this number, which makes large rows costly.
    const double count = double(isoSpecPeaksByMass(row.formula, row.coverage).size());
    // For a count of 9000 the estimate must lie strictly between 3000 and 27000.
    EXPECT_GT(estimate, count / 3);
    EXPECT_LT(estimate, count * 3);
}

// One protein at three coverages shows whether the estimate follows the coverage; the other rows
// change the elements and their isotope ratios.
INSTANTIATE_TEST_SUITE_P(LargeFormulas, IsotopologueEstimateTest,
                         ::testing::Values(EstimateCase{"C2934H4615N781O897S39", 0.99},
                                           EstimateCase{"C2934H4615N781O897S39", 0.999},
                                           EstimateCase{"C2934H4615N781O897S39", 0.9999},
                                           EstimateCase{"C100000H200000", 0.999},
                                           EstimateCase{"C1000Cl1000", 0.999}),
                         test_support::RowName<&EstimateCase::formula>{});

}  // namespace
}  // namespace quorvane::testing
