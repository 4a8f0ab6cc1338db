// Worked recipes of the bench: each expected value was worked out apart from
// the program, in exact rational arithmetic from the row's decimal texts
// (worked_recipes.py beside this file prints them), and must agree to 1e-12
// relative before any rounding for display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "solution/preparation.h"
#include "support/row_name.h"

namespace quorvane::solution {
namespace {

// Marks a result the recipe can't have, as litres and mol/L when neither a volume nor a
// concentration is given. NaN equals nothing, itself included, so the tests must look for it with
// std::isnan and not with ==.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A NaN expectation demands an empty optional; a number demands a value within 1e-12 of it,
// relative. The allowance scales with the expected value, so 0.025 may be off by 2.5e-14, and
// 5e-11 mol is held just as strictly in proportion. An expected 0 would leave no allowance at all.
void expectClose(std::optional<double> actual, double expected, const char* what) {
    if (std::isnan(expected)) {
        EXPECT_FALSE(actual.has_value()) << what;
        return;
    }
    // Leaves only this helper when it fails, before the dereference below; the calling test goes
    // on to its next quantity.
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(*actual, expected, 1e-12 * std::fabs(expected)) << what;
}

// The quantity as the command line reads it; an empty text is not given.
std::optional<TypedQuantity> given(std::u16string_view text, Quantity quantity) {
    if (text.empty()) return std::nullopt;
    // The last argument is the decimal separator, fixed here so that the rows don't depend on a
    // locale.
    std::optional<TypedQuantity> typed = readQuantity(text, quantity, u'.');
    // EXPECT, since an ASSERT can't be used in a function that returns a value. A text that can't
    // be read is reported here, and the test then goes on as if it had not been given.
    EXPECT_TRUE(typed.has_value()) << std::string(text.begin(), text.end());
    return typed;
}

// One row: what a person would type, and the results in grams, moles, litres and mol/L whatever
// units were typed. A row gives either one quantity (a mass or an amount alone) or two, and never
// both a mass and an amount.
struct Recipe {
    std::string name;
    // In g/mol: 0.025 mol at 249.686 makes the 6.24215 g of the first row.
    double molarMass;
    std::u16string mass, amount, volume, concentration;
    double grams, moles, litres, molar;
};

class WorkedRecipe : public ::testing::TestWithParam<Recipe> {};

// Follows the first row: 250 mL of 0.1 M needs 0.25 × 0.1 = 0.025 mol, which at 249.686 g/mol is
// 6.24215 g. Rows that start from a mass run the other way: 5 g of 58.44247 g/mol is 0.08555 mol,
// and in 0.1 L that makes 0.8555 mol/L.
TEST_P(WorkedRecipe, GivesEveryQuantity) {
    const Recipe& r = GetParam();
    PreparationGiven typed;
    typed.mass = given(r.mass, Quantity::Mass);
    typed.amount = given(r.amount, Quantity::Amount);
    typed.volume = given(r.volume, Quantity::Volume);
    typed.concentration = given(r.concentration, Quantity::Concentration);
    const PreparationOutcome outcome = prepare(r.molarMass, typed);
    // Both assertions end the test before the optional is dereferenced; the problem comes first,
    // so that a refused recipe is reported by its reason.
    ASSERT_EQ(outcome.problem, SolutionProblem::None);
    ASSERT_TRUE(outcome.preparation.has_value());
    const Preparation& p = *outcome.preparation;
    expectClose(p.grams, r.grams, "grams");
    expectClose(p.moles, r.moles, "moles");
    expectClose(p.litres, r.litres, "litres");
    expectClose(p.molar, r.molar, "mol/L");
    // Mass per volume, whichever way the concentration came.
    if (!std::isnan(r.litres)) {
        // The saline row gives 4.5 g / 0.5 L = 9 g/L, which is its 0.9 % w/v again. Without the
        // condition, a row with no litres would divide by NaN and so demand that g/L be empty,
        // which these rows don't set out to state.
        expectClose(p.gramsPerLitre, r.grams / r.litres, "g/L");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Preparations, WorkedRecipe, ::testing::Values(
    Recipe{"CuSO4·5H2O 0.1 M 250 mL", 249.686, u"", u"", u"250 mL", u"0.1 M",
           6.2421499999999996, 0.025, 0.25, 0.1},
    Recipe{"CuSO4 anhydrous", 159.6096, u"", u"", u"250 mL", u"0.1 M",
           3.99024, 0.025, 0.25, 0.1},
    Recipe{"saline 0.9 % w/v", 58.44247, u"", u"", u"500 mL", u"0.9 % w/v",
           4.5, 0.0769987989898442, 0.5, 0.1539975979796884},
    Recipe{"NaCl 5 g in 100 mL", 58.44247, u"5 g", u"", u"100 mL", u"",
           5, 0.085554221099826896, 0.1, 0.85554221099826888},
    Recipe{"glucose 5 %w/v", 180.15588, u"", u"", u"1 L", u"5 %w/v",
           50, 0.27753743036308337, 1, 0.27753743036308337},
    Recipe{"Tris 1 M 100 mL", 121.13628, u"", u"", u"100 mL", u"1M",
           12.113628, 0.1, 0.1, 1},
    Recipe{"Na2EDTA·2H2O 0.5 M", 372.23716, u"", u"", u"100 mL", u"0.5 M",
           18.611858000000002, 0.05, 0.1, 0.5},
    Recipe{"MgCl2·6H2O 1 M 50 mL", 203.30268, u"", u"", u"50 mL", u"1 M",
           10.165134, 0.05, 0.05, 1},
    Recipe{"protein 2 mg/mL", 66430, u"", u"", u"10 mL", u"2 mg/mL",
           0.02, 3.0106879421947916e-07, 0.01, 3.0106879421947915e-05},
    Recipe{"50 µg/mL in 2 mL", 194.19076, u"", u"", u"2 mL", u"50 µg/mL",
           0.0001, 5.1495756028762649e-07, 0.002, 0.00025747878014381322},
    Recipe{"10 µM in 1 mL", 294.30, u"", u"", u"1 mL", u"10 µM",
           2.943e-06, 1e-08, 0.001, 1e-05},
    Recipe{"100 nM in 500 µL", 342.2965, u"", u"", u"500 µL", u"100 nM",
           1.7114824999999999e-08, 5e-11, 0.0005, 1e-07},
    Recipe{"150 mM NaCl 2 L", 58.44247, u"", u"", u"2 L", u"150 mM",
           17.532741000000001, 0.3, 2, 0.15},
    Recipe{"10 g/L 250 mL", 74.09268, u"", u"", u"250 mL", u"10 g/L",
           2.5, 0.033741524803799779, 0.25, 0.13496609921519911},
    Recipe{"6.24215 g in 250 mL", 249.686, u"6.24215 g", u"", u"250 mL", u"",
           6.24215, 0.025, 0.25, 0.1},
    Recipe{"1 g at 0.1 M", 58.44247, u"1 g", u"", u"", u"0.1 M",
           1, 0.017110844219965379, 0.17110844219965379, 0.1},
    Recipe{"2.5 mmol in 50 mL", 249.686, u"", u"2.5mmol", u"50 mL", u"",
           0.62421499999999996, 0.0025, 0.05, 0.05},
    Recipe{"25 mmol at 0.1 M", 249.686, u"", u"25 mmol", u"", u"0.1 M",
           6.2421499999999996, 0.025, 0.25, 0.1},
    Recipe{"2 mmol alone", 101.19, u"", u"2 mmol", u"", u"",
           0.20238, 0.002, kNone, kNone},
    Recipe{"5 g alone", 58.44247, u"5g", u"", u"", u"",
           5, 0.085554221099826896, kNone, kNone},
    Recipe{"1.5 kg in 10 L", 58.44247, u"1.5 kg", u"", u"10 L", u"",
           1500, 25.666266329948066, 10, 2.5666266329948066},
    Recipe{"5 µmol in 100 µL", 342.2965, u"", u"5 µmol", u"100 µL", u"",
           0.0017114825, 5e-06, 0.0001, 0.05},
    Recipe{"40 nmol in 250 µL", 1255.4, u"", u"40 nmol", u"250 µL", u"",
           5.0216000000000002e-05, 4e-08, 0.00025, 0.00016},
    Recipe{"10 g at 2 % w/v", 342.2965, u"10 g", u"", u"", u"2 % w/v",
           10, 0.029214438359726144, 0.5, 0.058428876719452287},
    Recipe{"25 mg at 5 mg/mL", 151.1626, u"25 mg", u"", u"", u"5 mg/mL",
           0.025, 0.00016538482402393185, 0.005, 0.03307696480478637},
    Recipe{"300 µg at 150 µg/mL", 194.19076, u"300 µg", u"", u"", u"150 µg/mL",
           0.0003, 1.5448726808628793e-06, 0.002, 0.0007724363404314397},
    Recipe{"CaSO4·0.5H2O 10 mM 1 L", 145.14924, u"", u"", u"1 L", u"10 mM",
           1.4514924, 0.01, 1, 0.01},
    Recipe{"MgSO4·7H2O 0.25 M 200 mL", 246.47456, u"", u"", u"200 mL", u"0.25 M",
           12.323727999999999, 0.05, 0.2, 0.25},
    Recipe{"KMnO4 0.02 M 1 L", 158.03395, u"", u"", u"1 L", u"0.02 M",
           3.160679, 0.02, 1, 0.02},
    Recipe{"K2Cr2O7 0.0166667 M", 294.1846, u"", u"", u"1 L", u"0.0166667 M",
           4.9030864728200001, 0.0166667, 1, 0.0166667}),
    test_support::RowName<&Recipe::name>{});
// clang-format on

struct Dilution {
    std::string name;
    // Needed where one concentration is by mass and the other by amount, as from 10 mg/mL to 100
    // µM; it cancels out where both are of one kind.
    double molarMass;
    // The calculated part is its unit alone.
    std::u16string c1, v1, c2, v2;
    // Says which of the four texts holds only a unit; the other three must hold a number and a
    // unit.
    DilutionPart calculated;
    double expected;  // in the calculated part's unit
};

// Makes one of the four parts. For the calculated one the text is looked up as a unit and the
// value is just a 0 to fill the place; the unit matters, because the result is expected in it. For
// the others the text is read as a typed quantity.
TypedQuantity part(std::u16string_view text, Quantity quantity, bool calculated) {
    if (calculated) {
        const Unit* unit = findUnit(quantity, text);
        EXPECT_NE(unit, nullptr);
        return TypedQuantity{0, unit, {}};
    }
    // A text that fails to read has already been reported by given(); the default value only lets
    // the test run on.
    return given(text, quantity).value_or(TypedQuantity{});
}

class WorkedDilution : public ::testing::TestWithParam<Dilution> {};

// Each row solves C1 · V1 = C2 · V2 for one part. For 1 M to 0.1 M in 100 mL, V1 is 0.1 × 100 / 1
// = 10 mL. With mixed kinds the molar mass joins in: 100 µM in 10 mL is 1 µmol, at 180.15588 g/mol
// 0.18015588 mg, and a 10 mg/mL stock holds that in 18.015588 µL.
TEST_P(WorkedDilution, GivesTheFourthPart) {
    const Dilution& d = GetParam();
    DilutionGiven typed;
    typed.calculated = d.calculated;
    // Each part compares its own place with the calculated one, so exactly one of the four is read
    // as a unit alone.
    typed.c1 = part(d.c1, Quantity::Concentration, d.calculated == DilutionPart::C1);
    typed.v1 = part(d.v1, Quantity::Volume, d.calculated == DilutionPart::V1);
    typed.c2 = part(d.c2, Quantity::Concentration, d.calculated == DilutionPart::C2);
    typed.v2 = part(d.v2, Quantity::Volume, d.calculated == DilutionPart::V2);
    const DilutionOutcome outcome = dilute(typed, d.molarMass);
    ASSERT_EQ(outcome.problem, SolutionProblem::None);
    // Compared in the row's unit and not in litres or mol/L: 250 µL of 1 M brought to 1 mM is
    // expected as 250, for mL.
    expectClose(outcome.value, d.expected, "result");
    // In each row the final solution is weaker than the stock, so the flag must stay clear.
    EXPECT_FALSE(outcome.concentrates);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dilutions, WorkedDilution, ::testing::Values(
    Dilution{"1 M to 0.1 M in 100 mL", 58.44247, u"1 M", u"mL", u"0.1 M", u"100 mL",
             DilutionPart::V1, 10},
    Dilution{"C1 from 5 mL into 50 mL of 50 mM", 58.44247, u"mM", u"5 mL", u"50 mM", u"50 mL",
             DilutionPart::C1, 500},
    Dilution{"10 mM 2 mL into 20 mL", 58.44247, u"10 mM", u"2 mL", u"µM", u"20 mL",
             DilutionPart::C2, 1000},
    Dilution{"1 M 250 µL to 1 mM", 58.44247, u"1 M", u"250 µL", u"1 mM", u"mL",
             DilutionPart::V2, 250},
    Dilution{"10 mg/mL stock to 100 µM", 180.15588, u"10 mg/mL", u"µL", u"100 µM", u"10 mL",
             DilutionPart::V1, 18.015588000000001},
    Dilution{"20 % w/v to 0.9 % w/v", 58.44247, u"20 % w/v", u"mL", u"0.9 % w/v", u"1 L",
             DilutionPart::V1, 45},
    Dilution{"0.5 M to 5 g/L", 58.44247, u"0.5 M", u"mL", u"5 g/L", u"200 mL",
             DilutionPart::V1, 34.221688439930759}),
    test_support::RowName<&Dilution::name>{});
// clang-format on

struct NeatLiquid {
    // A liquid measured by volume instead of weighed: a mass or an amount, never both, with the
    // density in g/mL and the expected volume in litres.
    std::string name;
    double molarMass;
    std::u16string mass, amount;
    double gramsPerMillilitre;
    double litres;
};

class WorkedNeatLiquid : public ::testing::TestWithParam<NeatLiquid> {};

// Goes through prepare() first, so that an amount becomes grams, then divides by the density. For
// triethylamine, 0.002 mol × 101.19 g/mol = 0.20238 g, and 0.20238 / 0.726 = 0.27876 mL, or
// 0.00027876 L. For ethanol the mass is given and only the second step matters.
TEST_P(WorkedNeatLiquid, GivesTheVolumeToMeasure) {
    const NeatLiquid& n = GetParam();
    PreparationGiven typed;
    typed.mass = given(n.mass, Quantity::Mass);
    typed.amount = given(n.amount, Quantity::Amount);
    const PreparationOutcome outcome = prepare(n.molarMass, typed);
    // With neither volume nor concentration typed, the outcome must still hold a preparation,
    // because its grams are all the next step needs.
    ASSERT_TRUE(outcome.preparation.has_value());
    expectClose(neatLiquidLitres(outcome.preparation->grams, n.gramsPerMillilitre), n.litres,
                "litres");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(NeatLiquids, WorkedNeatLiquid, ::testing::Values(
    NeatLiquid{"triethylamine 2 mmol", 101.19, u"", u"2 mmol", 0.726, 0.00027876033057851239},
    NeatLiquid{"ethanol 1 g", 46.06844, u"1 g", u"", 0.789, 0.0012674271229404308},
    NeatLiquid{"acetic anhydride 10 mmol", 102.08864, u"", u"10 mmol", 1.08,
               0.00094526518518518515},
    NeatLiquid{"acetone 0.5 mol", 58.07914, u"", u"0.5 mol", 0.7845, 0.037016660293180369}),
    test_support::RowName<&NeatLiquid::name>{});
// clang-format on

// The two examples as the window shows them: six digits in the unit chosen.
TEST(WorkedRecipeDisplay, ShowsSixSignificantDigitsInTheUnitChosen) {
    PreparationGiven typed;
    typed.volume = readQuantity(u"250 mL", Quantity::Volume, u'.');
    typed.concentration = readQuantity(u"0.1 M", Quantity::Concentration, u'.');
    // Copied out, because the outcome is a temporary that ends with this statement; a reference
    // into it would dangle.
    const Preparation p = *prepare(249.686, typed).preparation;
    EXPECT_EQ(sixDigitText(p.grams, u'.'), u"6.24215");
    // 0.025 mol is 25 mmol, and the zeros that would fill it up to six digits are not shown.
    EXPECT_EQ(sixDigitText(findUnit(Quantity::Amount, u"mmol")->fromBase(p.moles), u'.'), u"25");

    PreparationGiven liquid;
    liquid.amount = readQuantity(u"2 mmol", Quantity::Amount, u'.');
    // The grams are read while the temporary outcome is still alive, which it is until the end of
    // the full expression.
    const double litres = *neatLiquidLitres(prepare(101.19, liquid).preparation->grams, 0.726);
    // 0.00027876033 L is 278.76033 µL; six digits make 278.760, and the last zero is dropped. The
    // comma shows that the separator follows the argument.
    EXPECT_EQ(sixDigitText(findUnit(Quantity::Volume, u"µL")->fromBase(litres), u','), u"278,76");
}

}  // namespace
}  // namespace quorvane::solution
