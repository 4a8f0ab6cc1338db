#include <gtest/gtest.h>

#include "engine/passes/engine.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

struct NormalizeCase {
    std::u16string entry;
    std::u16string marked;
    std::u16string shown;
    char16_t decimalSep = u'.';
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, WritesCalculationAndDisplayForms) {
    const auto& c = GetParam();
    Engine engine(c.decimalSep);
    engine.workText = c.entry;
    engine.normalizeEntry();
    EXPECT_EQ(engine.markedText, c.marked) << "entry " << ::testing::PrintToString(c.entry);
    EXPECT_EQ(engine.passText, c.shown) << "entry " << ::testing::PrintToString(c.entry);
    EXPECT_EQ(engine.workText, c.entry);  // the entry as typed stays
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, NormalizeTest,
    ::testing::Values(
        NormalizeCase{u"H2SO4", u"H2SO4", u"H2SO4"}, NormalizeCase{u"nacl", u"NaCl", u"NaCl"},
        NormalizeCase{u"h2so4", u"H2So4", u"H2So4"}, NormalizeCase{u"hcl", u"HcL", u"HcL"},
        NormalizeCase{u"2**3", u"2^3", u"2^3"}, NormalizeCase{u"ln(5)", u"<(5)", u"ln(5)"},
        NormalizeCase{u"log100", u">100", u"log100"},
        NormalizeCase{u"2log100", u"2*>100", u"2*log100"},
        NormalizeCase{u"(2)ln3", u"(2)*<3", u"(2)*ln3"},
        NormalizeCase{u"5--3", u"5-1*-3", u"5- -3"}, NormalizeCase{u"[2+3]", u"(2+3)", u"(2+3)"},
        NormalizeCase{u"{2+3}", u"(2+3)", u"(2+3)"},
        NormalizeCase{u"1,5+2.5", u"1.5+2.5", u"1.5+2.5"}, NormalizeCase{u"1e+5", u"1E5", u"1E5"},
        NormalizeCase{u"1e-5", u"1E-5", u"1E-5"}, NormalizeCase{u"2 + 3", u"2+3", u"2+3"},
        NormalizeCase{u"NaCl$", u"NaCl", u"NaCl$"}),
    RowName<&NormalizeCase::entry>{});

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, NormalizeTest,
    ::testing::Values(
        NormalizeCase{u"", u"", u""}, NormalizeCase{u"   ", u"", u""},
        NormalizeCase{u"+5", u"5", u"5"}, NormalizeCase{u"++5", u"+5", u"+5"},
        NormalizeCase{u"2*+3", u"2*3", u"2*3"}, NormalizeCase{u"5-+3", u"5-3", u"5-3"},
        NormalizeCase{u"2++3", u"2+3", u"2+3"}, NormalizeCase{u"(+5)", u"(5)", u"(5)"},
        NormalizeCase{u"2()", u"2", u"2"}, NormalizeCase{u"()", u"", u""},
        NormalizeCase{u"2<3", u"23", u"23"}, NormalizeCase{u"a=b", u"Ab", u"Ab"},
        NormalizeCase{u"clo4", u"C>", u"Clog"}, NormalizeCase{u"Cl2", u"Cl2", u"Cl2"},
        NormalizeCase{u"cl2", u"Cl2", u"Cl2"}, NormalizeCase{u"HCL", u"HCL", u"HCL"},
        NormalizeCase{u"1.5e3", u"1.5E3", u"1.5E3"}, NormalizeCase{u"2E+3", u"2E3", u"2E3"},
        NormalizeCase{u"LN5", u"LN5", u"LN5"}, NormalizeCase{u"\t2\r\n+1", u"2+1", u"2+1"},
        NormalizeCase{u"2\u00A53\u00A3", u"23", u"2\u00A53\u00A3"},
        NormalizeCase{u"1.5+2,5", u"1,5+2,5", u"1,5+2,5", u','},
        // A first copied character that is not the first typed one is treated as the
        // first: " h2o" is water, not "h" followed by O.
        NormalizeCase{u" h2o", u"H2O", u"H2O"}, NormalizeCase{u" +5", u"5", u"5"},
        NormalizeCase{u"$h2o", u"H2O", u"$H2O"}, NormalizeCase{u" ++5", u"+5", u"+5"},
        // Upper case of the Western code page: accented letters, but not "ß" or "µ".
        NormalizeCase{u"\u00E9\u0161\u00FF\u00DF\u00B5\u00F7",
                      u"\u00C9\u0160\u0178\u00DF\u00B5\u00F7",
                      u"\u00C9\u0160\u0178\u00DF\u00B5\u00F7"},
        NormalizeCase{u"\u03B1", u"\u03B1", u"\u03B1"}),
    RowName<&NormalizeCase::entry>{});

TEST(NormalizeTest, TracesOfTheCaseRules) {
    // «h2so4»: the "o" after the upper-case "S" keeps its case and reads as "So".
    Engine engine;
    engine.workText = u"h2so4";
    engine.normalizeEntry();
    EXPECT_EQ(engine.markedText.substr(2, 2), u"So");
    // A lower-case letter after an upper-case one stays lower; after anything else it rises.
    engine.workText = u"NaCL";
    engine.normalizeEntry();
    EXPECT_EQ(engine.markedText, u"NaCL");
}

}  // namespace
}  // namespace quorvane
