// When reading with formulas as units is worth a word: sums of amounts of
// formulas, and the one formula that reads the same either way.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/notes/element_by_element.h"
#include "engine/passes/chemist_notation.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

struct UnitsFormRow {
    std::u16string unitsForm;
    bool amounts;
};

void PrintTo(const UnitsFormRow& row, std::ostream* out) {
    *out << ::testing::PrintToString(row.unitsForm);
}

class UnitsForm : public ::testing::TestWithParam<UnitsFormRow> {};

TEST_P(UnitsForm, ReadsAsAmountsOfFormulasOrNot) {
    EXPECT_EQ(readsAsAmountsOfUnits(GetParam().unitsForm, u'.'), GetParam().amounts);
    std::u16string comma = GetParam().unitsForm;
    for (char16_t& c : comma) c = c == u'.' ? u',' : c;
    EXPECT_EQ(readsAsAmountsOfUnits(comma, u','), GetParam().amounts);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, UnitsForm,
    ::testing::Values(UnitsFormRow{u"2*(H2O)", true}, UnitsFormRow{u"(NaCl)*2", true},
                      UnitsFormRow{u"2.5/(NaCl)", true}, UnitsFormRow{u"(C6H5)-(CH3)", true},
                      UnitsFormRow{u"0.1*0.25*((CuSO4)+5*(H2O))", true},
                      UnitsFormRow{u"1E-3*(H2O)+-2*(NaCl)", true},
                      UnitsFormRow{u"2(3+(H2O))", true}, UnitsFormRow{u"5-1*-3*(H2O)", true},
                      UnitsFormRow{u"((H2O)2)*3", true}, UnitsFormRow{u"H2O", true}),
    RowName<&UnitsFormRow::unitsForm>{});

INSTANTIATE_TEST_SUITE_P(
    NotAmounts, UnitsForm,
    ::testing::Values(UnitsFormRow{u"(CuSO4)*5*(H2O)", false},  // a product of two masses
                      UnitsFormRow{u"(NaCl)/(H2O)", false},     // a ratio of two masses
                      UnitsFormRow{u"(2+(H2O))*(NaCl)", false}, UnitsFormRow{u"2^(H2O)", false},
                      UnitsFormRow{u"(H2O)^2", false}, UnitsFormRow{u"(2*(H2O))^2", false},
                      UnitsFormRow{u"<(H2O)", false}, UnitsFormRow{u"2*>(NaCl)", false},
                      UnitsFormRow{u"(H2O", false},      // not arithmetic
                      UnitsFormRow{u"(CuSO4)·", false},  // a dot left unrewritten
                      UnitsFormRow{u"", false}),
    RowName<&UnitsFormRow::unitsForm>{});

// Where a text is one formula alone, formulas as units leave it as it is, so
// the second calculation can be skipped.
TEST(OneFormulaAlone, IsLeftAsItIsByFormulasAsUnits) {
    std::mt19937 random(7);
    const std::u16string_view pieces[] = {u"H", u"O", u"Na", u"Cl", u"2", u"10", u".", u"(",
                                          u")", u"+", u"E",  u"e",  u"*", u"Hc", u"l", u"·"};
    int alone = 0;
    for (int i = 0; i < 20000; ++i) {
        std::u16string text;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < length; ++k) text += pieces[random() % std::size(pieces)];
        if (!isOneFormulaAlone(text, u'.')) continue;
        ++alone;
        std::u16string rewritten;
        bracketFormulas(text, u'.', rewritten);
        EXPECT_EQ(rewritten, text);
    }
    EXPECT_GT(alone, 500);
    for (const std::u16string_view text :
         {u"2H2O", u"H2O+O", u"(2H)", u"H2O)", u"(H2O", u"Hcl", u"<(H2O)", u"CuSO4·5H2O", u""}) {
        EXPECT_FALSE(isOneFormulaAlone(text, u'.')) << ::testing::PrintToString(text);
    }
    EXPECT_TRUE(isOneFormulaAlone(u"Ca3(PO4)2", u'.'));
    EXPECT_TRUE(isOneFormulaAlone(u"Fe0,95O", u','));
}

}  // namespace
}  // namespace quorvane
