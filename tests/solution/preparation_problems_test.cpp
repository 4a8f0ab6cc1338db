// What cannot be calculated: too few or too many quantities, a mass with an
// amount, no molar mass, results beyond a double; and C2 above C1.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "solution/preparation.h"
#include "support/row_name.h"

namespace quorvane::solution {
namespace {

// Gives the solution calculations input they cannot work with and checks which problem they name
// and that no value comes with it. Table rows hold quantities as text; typed() turns each into a
// quantity, or into nothing where the text is empty, and the filled set goes to prepare(). The
// tests after the table call dilute() and neatLiquidLitres() directly, and set a few cases that do
// work beside the refusals to show where the border runs.
std::optional<TypedQuantity> typed(std::u16string_view text, Quantity quantity) {
    if (text.empty()) return std::nullopt;
    return readQuantity(text, quantity, u'.');
}

// An empty text means the quantity is not given. The name is only used to label the test.
struct Problem {
    std::string name;
    double molarMass;
    std::u16string mass, amount, volume, concentration;
    SolutionProblem problem;
};

class PreparationProblem : public ::testing::TestWithParam<Problem> {};

TEST_P(PreparationProblem, LeavesNoResultAndSaysWhy) {
    const Problem& row = GetParam();
    PreparationGiven given;
    // Each text in a row must read as its quantity. One that does not also gives an empty
    // optional, and the row would then test a missing quantity without saying so.
    given.mass = typed(row.mass, Quantity::Mass);
    given.amount = typed(row.amount, Quantity::Amount);
    given.volume = typed(row.volume, Quantity::Volume);
    given.concentration = typed(row.concentration, Quantity::Concentration);
    const PreparationOutcome outcome = prepare(row.molarMass, given);
    EXPECT_FALSE(outcome.preparation.has_value());
    // For the row "mass beyond a double" the product is 1e300 * 1e300 * 1e300 = 1e900, far above
    // the largest double of about 1.8e308.
    EXPECT_EQ(outcome.problem, row.problem);
    // The user sees the text, so a problem must not come without one.
    EXPECT_FALSE(problemText(row.problem).empty());
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Needs its own row beside 0 and -18: a test such as M <= 0 is false for NaN and would let it
// through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Problems, PreparationProblem, ::testing::Values(
    Problem{"nothing", 58.44, u"", u"", u"", u"", SolutionProblem::TooFew},
    Problem{"volume alone", 58.44, u"", u"", u"250 mL", u"", SolutionProblem::TooFew},
    Problem{"concentration alone", 58.44, u"", u"", u"", u"0.1 M", SolutionProblem::TooFew},
    Problem{"all three", 58.44, u"5 g", u"", u"250 mL", u"0.1 M", SolutionProblem::TooMany},
    Problem{"amount volume and concentration", 58.44, u"", u"1 mmol", u"1 L", u"1 mM",
            SolutionProblem::TooMany},
    Problem{"mass and amount", 58.44, u"5 g", u"2 mmol", u"", u"", SolutionProblem::MassAndAmount},
    Problem{"M of 0", 0, u"", u"", u"250 mL", u"0.1 M", SolutionProblem::NoMolarMass},
    Problem{"negative M", -18, u"5 g", u"", u"", u"", SolutionProblem::NoMolarMass},
    Problem{"infinite M", kInfinity, u"5 g", u"", u"", u"", SolutionProblem::NoMolarMass},
    Problem{"M not a number", kNaN, u"5 g", u"", u"", u"", SolutionProblem::NoMolarMass},
    Problem{"mass beyond a double", 1e300, u"", u"", u"1e300 L", u"1e300 M",
            SolutionProblem::OutOfRange},
    Problem{"concentration below a double", 1e300, u"1e-300 \u00B5g", u"", u"1e300 L", u"",
            SolutionProblem::OutOfRange}),
    test_support::RowName<&Problem::name>{});
// clang-format on

TypedQuantity quantity(std::u16string_view text, Quantity q) {
    // Dereferenced without a check, so the text must be a valid quantity; unlike typed(), this has
    // no empty case.
    return *readQuantity(text, q, u'.');
}

TEST(DilutionProblems, MixedKindsNeedTheMolarMassOneKindDoesNot) {
    // 10 mg/mL counts mass and 1 mM counts moles, so the two can only be compared through a molar
    // mass.
    DilutionGiven given{quantity(u"10 mg/mL", Quantity::Concentration),
                        quantity(u"1 mL", Quantity::Volume),
                        quantity(u"1 mM", Quantity::Concentration),
                        quantity(u"10 mL", Quantity::Volume), DilutionPart::V1};
    EXPECT_EQ(dilute(given, 0).problem, SolutionProblem::NoMolarMass);
    EXPECT_EQ(dilute(given, kNaN).problem, SolutionProblem::NoMolarMass);
    // Now both count mass and the molar mass drops out: V1 = 1 mg/mL * 10 mL / 10 mg/mL = 1 mL,
    // even with NaN passed in.
    given.c2 = quantity(u"1 mg/mL", Quantity::Concentration);
    const DilutionOutcome sameKind = dilute(given, kNaN);
    ASSERT_TRUE(sameKind.value.has_value());
    EXPECT_DOUBLE_EQ(*sameKind.value, 1);
}

TEST(DilutionProblems, SaysSoWhenTheSecondSolutionIsTheStronger) {
    DilutionGiven given{quantity(u"1 mM", Quantity::Concentration),
                        quantity(u"1 mL", Quantity::Volume),
                        quantity(u"1 M", Quantity::Concentration),
                        quantity(u"10 mL", Quantity::Volume), DilutionPart::V1};
    const DilutionOutcome outcome = dilute(given, 58.44);
    ASSERT_TRUE(outcome.value.has_value());
    // 1 M is 1000 mM, so 1000 * 10 mL / 1 = 10000 mL. The value is still given; concentrates is
    // what marks it as no dilution.
    EXPECT_DOUBLE_EQ(*outcome.value, 10000);  // mL of the weaker one: no dilution does that
    EXPECT_TRUE(outcome.concentrates);
}

TEST(DilutionProblems, AResultBeyondADoubleIsOutOfRange) {
    // C2 times V2 alone is 1e600, and dividing by so small a C1 only makes it larger.
    DilutionGiven given{quantity(u"1e-300 nM", Quantity::Concentration),
                        quantity(u"1 mL", Quantity::Volume),
                        quantity(u"1e300 M", Quantity::Concentration),
                        quantity(u"1e300 L", Quantity::Volume), DilutionPart::V1};
    const DilutionOutcome outcome = dilute(given, 58.44);
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_EQ(outcome.problem, SolutionProblem::OutOfRange);
}

TEST(NeatLiquidProblems, AVolumeBeyondADoubleIsNone) {
    // The first number is divided by the second: 1e308 / 1e-300 overflows, and 1e-320 / 1e10 is
    // below the smallest double and would become 0.
    EXPECT_FALSE(neatLiquidLitres(1e308, 1e-300).has_value());
    EXPECT_FALSE(neatLiquidLitres(1e-320, 1e10).has_value());
    EXPECT_TRUE(neatLiquidLitres(1, 1).has_value());
}

}  // namespace
}  // namespace quorvane::solution
