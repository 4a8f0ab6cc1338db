/*
 * Checks the text written for pattern numbers and group names by comparing whole strings. Each row
 * names a column, which selects the append function to call, along with a value, a decimal
 * separator and the digits expected.
 */
#include "isotope_pattern/pattern_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/row_name.h"

namespace quorvane::testing {
namespace {

enum class Column { Mass, Percent, Probability };

struct TextCase {
    Column column;
    double value;
    char decimalSep;
    const char* text;
};

void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.text;
}

class PatternTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PatternTextTest, WritesTheColumnsDigits) {
    const TextCase& row = GetParam();
    // The bar already in the string shows that the functions append and leave earlier text alone.
    std::string out = "|";
    switch (row.column) {
        case Column::Mass:
            appendPatternMass(out, row.value, row.decimalSep);
            break;
        case Column::Percent:
            appendPatternPercent(out, row.value, row.decimalSep);
            break;
        case Column::Probability:
            appendPatternProbability(out, row.value, row.decimalSep);
            break;
    }
    EXPECT_EQ(out, std::string("|") + row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PatternTextTest,
    ::testing::Values(TextCase{Column::Mass, 551.50390412, '.', "551.503904"},
                      TextCase{Column::Mass, 194.0803756, ',', "194,080376"},
                      TextCase{Column::Mass, 12, '.', "12.000000"},
                      TextCase{Column::Mass, 66432.99999996, '.', "66433.000000"},
                      TextCase{Column::Percent, 100, '.', "100.00"},
                      TextCase{Column::Percent, 5.876, ',', "5,88"},
                      TextCase{Column::Percent, 0.004, '.', "0.00"},
                      TextCase{Column::Probability, 0.903, '.', "0.903000"},
                      TextCase{Column::Probability, 1, '.', "1.00000"},
                      TextCase{Column::Probability, 0.0999999996, '.', "0.100000"},
                      TextCase{Column::Probability, 0.000123456789, '.', "0.000123457"},
                      TextCase{Column::Probability, 0.0000999999996, '.', "0.000100000"},
                      TextCase{Column::Probability, 0.0000123456789, ',', "1,23457e-05"},
                      TextCase{Column::Probability, 2.5e-120, '.', "2.50000e-120"}),
    (test_support::RowName<&TextCase::column, &TextCase::text>{}));

// Zero carries a plus sign, and a negative shift brings its own minus, so no «M+-2» may appear.
TEST(GroupName, NamesTheShiftFromM) {
    for (const auto& [shift, name] : {std::pair{0L, "M+0"}, std::pair{2L, "M+2"},
                                      std::pair{-2L, "M-2"}, std::pair{12L, "M+12"}}) {
        std::string out;
        appendGroupName(out, shift);
        EXPECT_EQ(out, name);
    }
}

}  // namespace
}  // namespace quorvane::testing
