#include <gtest/gtest.h>

#include "engine/passes/engine.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

struct TranslateCase {
    std::u16string marked;
    std::u16string workText;
    std::u16string shown;  // empty: the same as workText
};

class TranslateTest : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(TranslateTest, WritesTheExpressionAndItsDisplayForm) {
    const auto& c = GetParam();
    Engine engine;
    engine.markedText = c.marked;
    engine.translateFormula();
    EXPECT_EQ(engine.workText, c.workText) << ::testing::PrintToString(c.marked);
    EXPECT_EQ(engine.passText, c.shown.empty() ? c.workText : c.shown)
        << ::testing::PrintToString(c.marked);
    EXPECT_TRUE(engine.symbolOk);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TranslateTest,
    ::testing::Values(
        TranslateCase{u"H2SO4", u"1.00794*2+32.066+15.9994*4", u""},
        TranslateCase{u"Ca(OH)2", u"40.078+(15.9994+1.00794)*2", u""},
        TranslateCase{u"Mg3(PO4)2", u"24.305*3+(30.973761+15.9994*4)*2", u""},
        TranslateCase{u"2(H2O)", u"2+(1.00794*2+15.9994)", u""},
        TranslateCase{u"O-H", u"15.9994+-1.00794", u""}, TranslateCase{u"Es2", u"252*2", u""},
        TranslateCase{u"1.5E-3", u"1.5E-3", u""}, TranslateCase{u"3-2", u"3+-2", u""},
        TranslateCase{u"2*-3", u"2*-3", u""}, TranslateCase{u"-(2+3)", u"-1*(2+3)", u""},
        TranslateCase{u"3-(2)", u"3+-1*(2)", u""}, TranslateCase{u"<2", u"1*<2", u"ln2"},
        TranslateCase{u"2*<3", u"2*<3", u"2*ln3"}, TranslateCase{u"2<3", u"2*<3", u"2ln3"},
        TranslateCase{u"(>100)", u"(1*>100)", u"(log100)"},
        TranslateCase{u"<(2)", u"1*<(2)", u"ln(2)"},
        TranslateCase{u"H2O*<2", u"1.00794*2+15.9994*<2", u"1.00794*2+15.9994*ln2"}),
    RowName<&TranslateCase::marked>{});

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TranslateTest,
    ::testing::Values(
        TranslateCase{u"", u"", u""}, TranslateCase{u"2H2O", u"2+1.00794*2+15.9994", u""},
        TranslateCase{u"2*(H2O)", u"2*(1.00794*2+15.9994)", u""},
        TranslateCase{u"(2)3", u"(2)*3", u""}, TranslateCase{u"HCl", u"1.00794+35.4527", u""},
        TranslateCase{u"2E3", u"2E3", u""}, TranslateCase{u"-", u"-1*", u""},
        TranslateCase{u"5-", u"5+-", u""}, TranslateCase{u"(2)<3", u"(2)<3", u"(2)ln3"},
        TranslateCase{u"E", u"E", u""}, TranslateCase{u"-<3", u"-1*<3", u"-1*ln3"},
        // A subtraction of a function gets its factor, like a negated function does.
        TranslateCase{u"2-<3", u"2+-1*<3", u"2+-1*ln3"},
        TranslateCase{u"5->100", u"5+-1*>100", u"5+-1*log100"},
        TranslateCase{u"2-(3)", u"2+-1*(3)", u""}),
    RowName<&TranslateCase::marked>{});

TEST(TranslateTest, StopsAtTheFirstUnknownSymbol) {
    struct Case {
        std::u16string marked;
        std::u16string symbol;
        std::u16string shownBefore;
    };
    const Case cases[] = {
        {u"HCL", u"L", u"1.00794+12.0107+"}, {u"Hcl", u"Hc", u""}, {u"Ex", u"Ex", u""},
        {u"H2So4", u"So", u"1.00794*2+"},    {u"Xo", u"Xo", u""},  {u"QJ", u"Q", u""},
    };
    for (const auto& c : cases) {
        Engine engine;
        engine.markedText = c.marked;
        engine.translateFormula();
        EXPECT_FALSE(engine.symbolOk) << ::testing::PrintToString(c.marked);
        EXPECT_EQ(engine.symbolText, c.symbol);
        EXPECT_EQ(engine.workText, c.symbol + u" isn't chemical symbol!");
        EXPECT_EQ(engine.passText, c.shownBefore);
    }
}

TEST(TranslateTest, WithoutLettersNoSymbolIsLookedUp) {
    Engine engine;
    engine.symbolText = u"Zz";
    engine.markedText = u"2*3";
    engine.translateFormula();
    EXPECT_EQ(engine.symbolText, u"Zz");  // kept from an earlier request
}

TEST(TranslateTest, CommaSeparatorMasses) {
    Engine engine(u',');
    engine.markedText = u"H2SO4";
    engine.translateFormula();
    EXPECT_EQ(engine.workText, u"1,00794*2+32,066+15,9994*4");
    engine.markedText = u"Tc2";
    engine.translateFormula();
    EXPECT_EQ(engine.workText, u"98*2");
}

}  // namespace
}  // namespace quorvane
