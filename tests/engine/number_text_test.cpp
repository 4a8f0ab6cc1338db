/*
 * Checks the three functions that link number texts and doubles: isNumberText judges the form,
 * readNumberText gives the value or nothing, and resultText writes a value back. The decimal
 * separator is an argument throughout, so the same text can be a number under one separator and
 * not under the other. The last test runs writing and reading in a circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/numbers/number_text.h"

namespace quorvane {
namespace {

TEST(NumberTextTest, AcceptsTheNumberForms) {
    struct Case {
        std::u16string text;
        char16_t sep;
        bool number;
    };
    // Plain spaces around a number are accepted, but a no-break space, grouping marks and inner
    // spaces are not. Words and prefixes that C library parsers accept, such as "inf", "nan" and
    // "0x10", are refused too.
    const Case cases[] = {
        {u"5", u'.', true},
        {u"-5", u'.', true},
        {u"+5", u'.', true},
        {u"5.", u'.', true},
        {u".5", u'.', true},
        {u"1.5E-3", u'.', true},
        {u"1e+5", u'.', true},
        {u"1E5", u'.', true},
        {u" 7 ", u'.', true},
        {u"1,5", u',', true},
        {u"", u'.', false},
        {u".", u'.', false},
        {u"-", u'.', false},
        {u"1E", u'.', false},
        {u"1E+", u'.', false},
        {u"5.5.5", u'.', false},
        {u"1,5", u'.', false},
        {u"1.5", u',', false},
        {u"1'000", u'.', false},
        {u"1 000", u'.', false},
        {u"1,000.5", u'.', false},
        {u"\u00A0"
         u"5",
         u'.', false},
        {u"<5", u'.', false},
        {u"2+3", u'.', false},
        {u"0x10", u'.', false},
        {u"inf", u'.', false},
        {u"nan", u'.', false},
        {u"--5", u'.', false},
        {u"1E5.5", u'.', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNumberText(c.text, c.sep), c.number) << ::testing::PrintToString(c.text);
    }
}

TEST(NumberTextTest, ReadsValuesAndTheDoubleRange) {
    EXPECT_EQ(readNumberText(u"-1.5E-3", u'.'), -0.0015);
    EXPECT_EQ(readNumberText(u"2,5", u','), 2.5);
    EXPECT_EQ(readNumberText(u"+0", u'.'), 0.0);
    EXPECT_EQ(readNumberText(u"1E-400", u'.'), 0.0);  // too small reads as zero
    // Digits and exponent count together: this is 1E-329, below the smallest double, although its
    // exponent alone would still be in reach. In the same way 123456789E305 below is about 1.2E313
    // and too large.
    EXPECT_EQ(readNumberText(u"0.000000001E-320", u'.'), 0.0);
    EXPECT_FALSE(readNumberText(u"1E400", u'.'));  // too large is no number
    EXPECT_FALSE(readNumberText(u"123456789E305", u'.'));
    EXPECT_FALSE(readNumberText(u"1E99999999999999999999", u'.'));
    EXPECT_EQ(readNumberText(u"1E-99999999999999999999", u'.'), 0.0);
    EXPECT_EQ(readNumberText(u"1.7976931348623157E308", u'.'), std::numeric_limits<double>::max());
}

TEST(NumberTextTest, WritesFifteenSignificantDigits) {
    struct Case {
        double value;
        std::u16string text;
    };
    // Rounding comes first, then trailing zeros go: the root of 2 is 1.41421356237310 at fifteen
    // digits and loses its last zero. Exponents start at 1E+15 and below 0.0001. The power of two
    // at the end is an exact tie, 2.384185791015625E-07, and stays at ...562.
    const Case cases[] = {
        {0.0, u"0"},
        {-0.0, u"0"},
        {98.07948, u"98.07948"},
        {1.0 / 3, u"0.333333333333333"},
        {2.0 / 3, u"0.666666666666667"},
        {std::sqrt(2.0), u"1.4142135623731"},
        {0.1 + 0.2, u"0.3"},
        {1e15, u"1E+15"},
        {999999999999999.0, u"999999999999999"},
        {9999999999999995.0, u"1E+16"},
        {1125899906842624.0, u"1.12589990684262E+15"},
        {1e-5, u"1E-05"},
        {0.0001, u"0.0001"},
        {0.00012345, u"0.00012345"},
        {-2.5e-7, u"-2.5E-07"},
        {1e100, u"1E+100"},
        {-1e-300, u"-1E-300"},
        {100002.0, u"100002"},
        {std::pow(2.0, -22), u"2.38418579101562E-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(resultText(c.value, u'.'), c.text) << c.value;
    EXPECT_EQ(resultText(-1.5, u','), u"-1,5");
    EXPECT_EQ(resultText(1.5e20, u','), u"1,5E+20");
}

TEST(NumberTextTest, ResultTextsReadBackToTheSameDigits) {
    // Texts are compared rather than doubles, because fifteen digits need not restore the same
    // double: 1.0 / 7 is written as 0.142857142857143, which reads back as a slightly different
    // value.
    for (double v : {1.0 / 7, 6.02214076e23, -9.10938e-31, 12345.678, 1e-4, 1e15}) {
        const auto text = resultText(v, u'.');
        const auto back = readNumberText(text, u'.');
        ASSERT_TRUE(back) << ::testing::PrintToString(text);
        EXPECT_EQ(resultText(*back, u'.'), text);
    }
}

}  // namespace
}  // namespace quorvane
