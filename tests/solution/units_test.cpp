// Every unit's size, once, and the other ways of writing a unit's name.
#include <gtest/gtest.h>

#include <string>

#include "solution/units.h"
#include "support/row_name.h"

namespace quorvane::solution {
namespace {

// Fixes the size of each unit, the order in which units are listed, and the spellings that lead to
// them. The lookup is the same throughout: findUnit takes a quantity and a name and gives a
// pointer, null when nothing fits. The first table uses the units' own names and converts there
// and back, the list test compares the joined names of each quantity, and the second table tries
// other spellings, including ones that must find nothing.
struct UnitSize {
    std::u16string name;
    Quantity quantity;
    double baseOfOne;  // one of the unit in g, mol, L, mol/L or g/L
    // True for concentrations that count mass per volume, whose base is g/L instead of mol/L. It
    // is false for the units of Mass itself.
    bool byMass;
};

class EveryUnit : public ::testing::TestWithParam<UnitSize> {};

TEST_P(EveryUnit, HasItsSizeAndComesBackAgain) {
    const UnitSize& row = GetParam();
    const Unit* unit = findUnit(row.quantity, row.name);
    // Must stop the test, as each line below goes through the pointer.
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->name, row.name);
    EXPECT_EQ(unit->byMass, row.byMass);
    EXPECT_DOUBLE_EQ(unit->toBase(1), row.baseOfOne);
    // A second point shows that the conversion is a plain factor. For % w/v, 1 g in 100 mL is 10
    // g/L, so 250 must give 2500.
    EXPECT_DOUBLE_EQ(unit->toBase(250), 250 * row.baseOfOne);
    // The way back must undo the way there: the base value of one unit gives 1 again.
    EXPECT_DOUBLE_EQ(unit->fromBase(row.baseOfOne), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Units, EveryUnit, ::testing::Values(
    UnitSize{u"g", Quantity::Mass, 1, false},
    UnitSize{u"mg", Quantity::Mass, 1e-3, false},
    UnitSize{u"\u00B5g", Quantity::Mass, 1e-6, false},
    UnitSize{u"kg", Quantity::Mass, 1e3, false},
    UnitSize{u"mol", Quantity::Amount, 1, false},
    UnitSize{u"mmol", Quantity::Amount, 1e-3, false},
    UnitSize{u"\u00B5mol", Quantity::Amount, 1e-6, false},
    UnitSize{u"nmol", Quantity::Amount, 1e-9, false},
    UnitSize{u"L", Quantity::Volume, 1, false},
    UnitSize{u"mL", Quantity::Volume, 1e-3, false},
    UnitSize{u"\u00B5L", Quantity::Volume, 1e-6, false},
    UnitSize{u"M", Quantity::Concentration, 1, false},
    UnitSize{u"mM", Quantity::Concentration, 1e-3, false},
    UnitSize{u"\u00B5M", Quantity::Concentration, 1e-6, false},
    UnitSize{u"nM", Quantity::Concentration, 1e-9, false},
    UnitSize{u"g/L", Quantity::Concentration, 1, true},
    UnitSize{u"mg/mL", Quantity::Concentration, 1, true},
    UnitSize{u"\u00B5g/mL", Quantity::Concentration, 1e-3, true},
    UnitSize{u"% w/v", Quantity::Concentration, 10, true}),
    test_support::RowName<&UnitSize::name>{});
// clang-format on

TEST(UnitList, HasTheUnitsOfEachQuantityInTheSelectorsOrder) {
    EXPECT_EQ(unitNames(Quantity::Mass), u"g, mg, \u00B5g, kg");
    EXPECT_EQ(unitNames(Quantity::Amount), u"mol, mmol, \u00B5mol, nmol");
    EXPECT_EQ(unitNames(Quantity::Volume), u"L, mL, \u00B5L");
    EXPECT_EQ(unitNames(Quantity::Concentration),
              u"M, mM, \u00B5M, nM, g/L, mg/mL, \u00B5g/mL, % w/v");
}

struct OtherSpelling {
    std::u16string written;
    Quantity quantity;
    std::u16string found;  // empty: none
};

class UnitSpelling : public ::testing::TestWithParam<OtherSpelling> {};

TEST_P(UnitSpelling, FindsTheUnitOrNone) {
    const OtherSpelling& row = GetParam();
    // Only the litre may change its case: "ml" and "mg/ml" are found, but "mm" is not taken for
    // mM, nor "G" for g.
    const Unit* unit = findUnit(row.quantity, row.written);
    if (row.found.empty()) {
        EXPECT_EQ(unit, nullptr);
    } else {
        ASSERT_NE(unit, nullptr);
        // Whichever way micro was typed, as u or as the Greek mu U+03BC, the unit found carries
        // the micro sign U+00B5, so names can be compared directly afterwards.
        EXPECT_EQ(unit->name, row.found);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Spellings, UnitSpelling, ::testing::Values(
    OtherSpelling{u"\u03BCg", Quantity::Mass, u"\u00B5g"},        // Greek mu
    OtherSpelling{u"ug", Quantity::Mass, u"\u00B5g"},
    OtherSpelling{u"umol", Quantity::Amount, u"\u00B5mol"},
    OtherSpelling{u"\u03BCL", Quantity::Volume, u"\u00B5L"},
    OtherSpelling{u"ul", Quantity::Volume, u"\u00B5L"},
    OtherSpelling{u"ml", Quantity::Volume, u"mL"},
    OtherSpelling{u"l", Quantity::Volume, u"L"},
    OtherSpelling{u"uM", Quantity::Concentration, u"\u00B5M"},
    OtherSpelling{u"\u03BCM", Quantity::Concentration, u"\u00B5M"},
    OtherSpelling{u"ug/mL", Quantity::Concentration, u"\u00B5g/mL"},
    OtherSpelling{u"mg/ml", Quantity::Concentration, u"mg/mL"},
    OtherSpelling{u"g/l", Quantity::Concentration, u"g/L"},
    OtherSpelling{u"%w/v", Quantity::Concentration, u"% w/v"},
    // Case tells milli from molar, and a unit belongs to its own quantity.
    OtherSpelling{u"mm", Quantity::Concentration, u""},
    OtherSpelling{u"m", Quantity::Concentration, u""},
    OtherSpelling{u"G", Quantity::Mass, u""},
    OtherSpelling{u"moL", Quantity::Amount, u""},
    OtherSpelling{u"mL", Quantity::Mass, u""},
    OtherSpelling{u"M", Quantity::Amount, u""},
    OtherSpelling{u"g", Quantity::Concentration, u""},
    OtherSpelling{u"%", Quantity::Concentration, u""},
    OtherSpelling{u"% v/v", Quantity::Concentration, u""},
    OtherSpelling{u"", Quantity::Volume, u""},
    OtherSpelling{u"u", Quantity::Volume, u""}),
    (test_support::RowName<&OtherSpelling::written, &OtherSpelling::quantity>{}));
// clang-format on

}  // namespace
}  // namespace quorvane::solution
