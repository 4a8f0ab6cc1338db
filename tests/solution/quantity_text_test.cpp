// Numbers and quantities as typed, and as shown: six digits, the shortest exact
// text, and the unit that puts a value in [1, 1000).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "solution/quantity_text.h"
#include "support/row_name.h"

namespace quorvane::solution {
namespace {

// Checks quantities in both directions: what typed text reads as, and which text and unit a value
// is shown with. The first table covers readPositiveNumber, which names a reason when it refuses;
// the second covers readQuantity, which splits number from unit and simply returns nothing when
// either is wrong. The other two cover the way back: a value as six digits and as shortest text,
// then the choice of unit. Rows that deal in number text carry their own decimal separator,
// because the same text can be valid with one and not with the other.
struct TypedNumber {
    std::u16string text;
    char16_t decimalSep;
    NumberProblem problem;
    double value;  // when there is no problem
};

class NumberReadingTable : public ::testing::TestWithParam<TypedNumber> {};

TEST_P(NumberReadingTable, ReadsAPositiveNumberOrSaysWhyNot) {
    const TypedNumber& row = GetParam();
    const NumberReading reading = readPositiveNumber(row.text, row.decimalSep);
    // The reasons are kept apart even where the double would be the same: "0.000" is NotPositive,
    // but 1e-999, which also rounds to 0, is OutOfRange. Blanks alone count as Empty, not as
    // NotANumber.
    EXPECT_EQ(reading.problem, row.problem);
    // Refused rows hold 0 only to fill the field, so the value is compared just for numbers that
    // read.
    if (row.problem == NumberProblem::None) {
        EXPECT_DOUBLE_EQ(reading.value, row.value);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Numbers, NumberReadingTable, ::testing::Values(
    TypedNumber{u"250", u'.', NumberProblem::None, 250},
    TypedNumber{u" 0.1 ", u'.', NumberProblem::None, 0.1},
    TypedNumber{u".5", u'.', NumberProblem::None, 0.5},
    TypedNumber{u"5.", u'.', NumberProblem::None, 5},
    TypedNumber{u"2,5", u',', NumberProblem::None, 2.5},
    TypedNumber{u"2.5", u',', NumberProblem::None, 2.5},  // "." reads in every locale
    TypedNumber{u"1e-3", u'.', NumberProblem::None, 1e-3},
    TypedNumber{u"1,5E+2", u',', NumberProblem::None, 150},
    TypedNumber{u"+4", u'.', NumberProblem::None, 4},
    TypedNumber{u"", u'.', NumberProblem::Empty, 0},
    TypedNumber{u"   ", u'.', NumberProblem::Empty, 0},
    TypedNumber{u"2,5", u'.', NumberProblem::NotANumber, 0},  // "," only where it is the separator
    TypedNumber{u"1,000.5", u',', NumberProblem::NotANumber, 0},
    TypedNumber{u"abc", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"5 g", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"1e", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"e5", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u".", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"1..2", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"inf", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"nan", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"0x10", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"--1", u'.', NumberProblem::NotANumber, 0},
    TypedNumber{u"0", u'.', NumberProblem::NotPositive, 0},
    TypedNumber{u"0.000", u'.', NumberProblem::NotPositive, 0},
    TypedNumber{u"-2", u'.', NumberProblem::NotPositive, 0},
    TypedNumber{u"-0", u'.', NumberProblem::NotPositive, 0},
    TypedNumber{u"1e999", u'.', NumberProblem::OutOfRange, 0},
    TypedNumber{u"1e-999", u'.', NumberProblem::OutOfRange, 0}),
    test_support::RowName<&TypedNumber::text>{});
// clang-format on

struct TypedText {
    std::u16string text;
    Quantity quantity;
    char16_t decimalSep;
    double value;  // NaN: not a quantity
    // The unit's own name, not the spelling typed: "10uM" expects the name with the micro sign,
    // and "5 %w/v" expects "% w/v".
    std::u16string unit;
    // The number part exactly as typed, so "1e-3" and "2,5" are expected back without any
    // rewriting.
    std::u16string numberText;
};

// Marks a row whose text must be refused. NaN equals nothing, itself included, so it has to be
// tested with std::isnan and cannot be mistaken for a real value.
const double kNotOne = std::nan("");

class QuantityReadingTable : public ::testing::TestWithParam<TypedText> {};

TEST_P(QuantityReadingTable, ReadsTheNumberAndTheUnitGluedOrApart) {
    const TypedText& row = GetParam();
    // The unit is looked up within the quantity asked for: "5 mL" reads as a volume but is refused
    // as a mass.
    const std::optional<TypedQuantity> typed = readQuantity(row.text, row.quantity, row.decimalSep);
    if (std::isnan(row.value)) {
        EXPECT_FALSE(typed.has_value());
        // Nothing was read, so there is no number or unit left to compare.
        return;
    }
    // Stops the test when nothing was read, as the lines below dereference the result and its
    // unit.
    ASSERT_TRUE(typed.has_value());
    EXPECT_DOUBLE_EQ(typed->value, row.value);
    EXPECT_EQ(typed->unit->name, row.unit);
    EXPECT_EQ(typed->numberText, row.numberText);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Quantities, QuantityReadingTable, ::testing::Values(
    TypedText{u"0.1M", Quantity::Concentration, u'.', 0.1, u"M", u"0.1"},
    TypedText{u"250 mL", Quantity::Volume, u'.', 250, u"mL", u"250"},
    TypedText{u"5g", Quantity::Mass, u'.', 5, u"g", u"5"},
    TypedText{u"2.5mmol", Quantity::Amount, u'.', 2.5, u"mmol", u"2.5"},
    TypedText{u"2,5 mmol", Quantity::Amount, u',', 2.5, u"mmol", u"2,5"},
    TypedText{u"1e-3M", Quantity::Concentration, u'.', 1e-3, u"M", u"1e-3"},
    TypedText{u"5 %w/v", Quantity::Concentration, u'.', 5, u"% w/v", u"5"},
    TypedText{u"5% w/v", Quantity::Concentration, u'.', 5, u"% w/v", u"5"},
    TypedText{u"10uM", Quantity::Concentration, u'.', 10, u"\u00B5M", u"10"},
    TypedText{u"10 \u03BCL", Quantity::Volume, u'.', 10, u"\u00B5L", u"10"},
    TypedText{u"0.1", Quantity::Concentration, u'.', kNotOne, u"", u""},       // no unit
    TypedText{u"M", Quantity::Concentration, u'.', kNotOne, u"", u""},         // no number
    TypedText{u"0.1 X", Quantity::Concentration, u'.', kNotOne, u"", u""},
    TypedText{u"0 mL", Quantity::Volume, u'.', kNotOne, u"", u""},
    TypedText{u"-5 g", Quantity::Mass, u'.', kNotOne, u"", u""},
    TypedText{u"2,5 mmol", Quantity::Amount, u'.', kNotOne, u"", u""},
    TypedText{u"5 mL", Quantity::Mass, u'.', kNotOne, u"", u""},
    TypedText{u"1e999 g", Quantity::Mass, u'.', kNotOne, u"", u""}),
    test_support::RowName<&TypedText::text>{});
// clang-format on

struct Shown {
    double value;
    char16_t decimalSep;
    // Rounded to six significant digits: 999.9996 gives 1000, and 123456789 gives 123457000,
    // filled with zeros instead of an exponent. Where an exponent is used, as in 1E-05, its E is a
    // capital, while the shortest text has a small one.
    std::u16string sixDigits;
    // The fewest digits that read back as the same double. 0.025 * 249.686 is not quite the double
    // nearest to 6.24215, so it needs 6.2421500000000005.
    std::u16string shortest;
};

class ShownNumbers : public ::testing::TestWithParam<Shown> {};

TEST_P(ShownNumbers, InSixDigitsAndInTheShortestExactText) {
    const Shown& row = GetParam();
    // Both texts come from the same unrounded value; making the shortest text from the six digits
    // would lose the rest of the number.
    EXPECT_EQ(sixDigitText(row.value, row.decimalSep), row.sixDigits);
    EXPECT_EQ(shortestText(row.value, row.decimalSep), row.shortest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Numbers, ShownNumbers, ::testing::Values(
    Shown{6.24215, u'.', u"6.24215", u"6.24215"},
    Shown{0.025 * 249.686, u'.', u"6.24215", u"6.2421500000000005"},  // not 6.24215 to the bit
    Shown{278.760330578512, u'.', u"278.76", u"278.760330578512"},
    Shown{25, u'.', u"25", u"25"},
    Shown{0.1, u',', u"0,1", u"0,1"},
    Shown{1.0 / 3, u'.', u"0.333333", u"0.3333333333333333"},
    Shown{999.9996, u'.', u"1000", u"999.9996"},
    Shown{123456789, u'.', u"123457000", u"123456789"},
    Shown{0.00012345678, u'.', u"0.000123457", u"0.00012345678"},
    Shown{1e-5, u'.', u"1E-05", u"1e-05"},
    Shown{2.5e20, u'.', u"2.5E+20", u"2.5e+20"}));
// clang-format on

struct InRange {
    // In the base unit of the quantity: g, mol, L or mol/L.
    double baseValue;
    Quantity quantity;
    std::u16string unit;
};

class UnitInRangeTable : public ::testing::TestWithParam<InRange> {};

TEST_P(UnitInRangeTable, PutsTheValueBetweenOneAndAThousand) {
    const InRange& row = GetParam();
    EXPECT_EQ(unitInRange(row.baseValue, row.quantity).name, row.unit);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Prefixes, UnitInRangeTable, ::testing::Values(
    InRange{6.24215, Quantity::Mass, u"g"},
    InRange{0.20238, Quantity::Mass, u"mg"},
    InRange{1500, Quantity::Mass, u"kg"},
    InRange{2e6, Quantity::Mass, u"kg"},         // beyond the largest: stays in it
    InRange{3e-9, Quantity::Mass, u"\u00B5g"},   // below the smallest: the smallest
    InRange{0.9999996, Quantity::Mass, u"g"},    // shown as 1 g, not 1000 mg
    InRange{0.9999994, Quantity::Mass, u"mg"},
    InRange{0.025, Quantity::Amount, u"mmol"},
    InRange{5e-11, Quantity::Amount, u"nmol"},
    InRange{2, Quantity::Amount, u"mol"},
    InRange{0.25, Quantity::Volume, u"mL"},
    InRange{2.7876e-4, Quantity::Volume, u"\u00B5L"},
    InRange{10, Quantity::Volume, u"L"},
    InRange{0.1, Quantity::Concentration, u"mM"},
    InRange{1e-7, Quantity::Concentration, u"nM"},
    InRange{2.5, Quantity::Concentration, u"M"}));
// clang-format on

}  // namespace
}  // namespace quorvane::solution
