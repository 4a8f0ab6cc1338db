/*
 * Checks how a calculated result text is turned into the text shown: as the plain result, with a
 * fixed count of decimals, or with an exponent. Most cases are rows for one parameterized test
 * that passes each row to formatResult with a point as the decimal separator. Separate tests cover
 * texts that are no number, the separators of other locales and the reading of the decimals
 * setting. The last test builds random decimals and takes readNumberText and resultText as its
 * reference, so a change in how numbers are read or written shows up here as well.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/numbers/number_format.h"
#include "engine/numbers/number_text.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

// workText is the engine's result text and shown the expected display. Automatic rows carry a
// decimals value too, but it has no effect on them: 98.07848 with 2 decimals stays 98.07848, while
// General makes it 98.08.
struct FormatCase {
    std::u16string workText;
    NumberFormat format;
    int decimals;
    bool thousands;
    std::u16string shown;
};

constexpr auto General = NumberFormat::General;
constexpr auto Scientific = NumberFormat::Scientific;
constexpr auto Automatic = NumberFormat::Automatic;

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

// Rows must hold numbers, because isNumber is expected for each of them; a text that is not a
// number belongs in TextsThatAreNoNumberStayAsTheyAre.
TEST_P(FormatTest, ShowsTheResultInTheChosenFormat) {
    const auto& c = GetParam();
    const auto shown =
        formatResult(c.workText, c.format, c.decimals, c.thousands, u'.', Separators{});
    EXPECT_EQ(shown.text, c.shown)
        << ::testing::PrintToString(c.workText) << " decimals " << c.decimals;
    EXPECT_TRUE(shown.isNumber);
}

// General and Scientific keep the decimal separator even with 0 decimals, hence "98." and "1.
// E+03". Scientific writes a space before the E, a sign and at least two exponent digits. With
// thousands on, the row asking for 7 decimals still expects two, 98.08.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatTest,
    ::testing::Values(FormatCase{u"98.07848", Automatic, 2, false, u"98.07848"},
                      FormatCase{u"5.50", Automatic, 2, false, u"5.5"},
                      FormatCase{u"1E+20", Automatic, 2, false, u"1E+20"},
                      FormatCase{u"98.07848", General, 2, false, u"98.08"},
                      FormatCase{u"98.07848", General, 0, false, u"98."},
                      FormatCase{u"98.07848", General, 12, false, u"98.078480000000"},
                      FormatCase{u"0.5", General, 2, false, u"0.50"},
                      FormatCase{u"1000", General, 2, true, u"1,000.00"},
                      FormatCase{u"98.07848", General, 7, true, u"98.08"},
                      FormatCase{u"1234567.891", General, 2, true, u"1,234,567.89"},
                      FormatCase{u"98.07848", Scientific, 2, false, u"9.81 E+01"},
                      FormatCase{u"0.00123", Scientific, 2, false, u"1.23 E-03"},
                      FormatCase{u"0.000123", Scientific, 2, false, u"1.23 E-04"},
                      FormatCase{u"1000", Scientific, 2, false, u"1.00 E+03"},
                      FormatCase{u"1000", Scientific, 0, false, u"1. E+03"},
                      FormatCase{u"-1000", Scientific, 2, false, u"-1.00 E+03"},
                      FormatCase{u"0", Scientific, 2, false, u"0.00 E+00"},
                      FormatCase{u"1E+100", Scientific, 3, false, u"1.000 E+100"}),
    (RowName<&FormatCase::workText, &FormatCase::format, &FormatCase::decimals,
             &FormatCase::thousands>{}));

// Halves round away from zero on the decimal the result text shows, not on the binary value.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatTest,
    ::testing::Values(FormatCase{u"2.675", General, 2, false, u"2.68"},
                      FormatCase{u"1.005", General, 2, false, u"1.01"},
                      FormatCase{u"-1.005", General, 2, false, u"-1.01"},
                      FormatCase{u"9.995", Scientific, 2, false, u"1.00 E+01"},
                      FormatCase{u"999.995", General, 2, true, u"1,000.00"},
                      FormatCase{u"0.004", General, 2, false, u"0.00"},
                      FormatCase{u"0.005", General, 2, false, u"0.01"},
                      FormatCase{u"99.5", General, 0, false, u"100."},
                      FormatCase{u"1E-300", General, 12, false, u"0.000000000000"},
                      FormatCase{u"1E+20", General, 1, false, u"100000000000000000000.0"},
                      // A negative value that rounds to zero keeps its sign; -0 itself has none.
                      FormatCase{u"-0.001", General, 2, false, u"-0.00"},
                      FormatCase{u"-0", General, 2, false, u"0.00"},
                      FormatCase{u"-0", Automatic, 2, false, u"0"},
                      FormatCase{u"1E-400", General, 2, false, u"0.00"}),
    (RowName<&FormatCase::workText, &FormatCase::format, &FormatCase::decimals,
             &FormatCase::thousands>{}));

TEST(FormatTest, TextsThatAreNoNumberStayAsTheyAre) {
    // Error messages have to come through every format unchanged, and so do half-finished numbers
    // such as "1E+". "1e400" has the form of a number but exceeds the range of a double, so it
    // counts as none and is not rewritten as "1E+400".
    for (const auto* text : {u"", u"Syntax error!", u"Xo isn't chemical symbol!", u"5.5.5", u"1E+",
                             u"+5+3", u"1e400", u"1E+400"}) {
        for (auto format : {General, Scientific, Automatic}) {
            const auto shown = formatResult(text, format, 2, true, u'.', Separators{});
            EXPECT_EQ(shown.text, text);
            EXPECT_FALSE(shown.isNumber) << ::testing::PrintToString(std::u16string(text));
        }
    }
}

TEST(FormatTest, FollowsTheSeparators) {
    // The members are the decimal separator, the grouping separator and the minus text, in that
    // order. The separator passed just before them to formatResult is the one used inside the
    // result text.
    const Separators german{u',', u'.', u"-"};
    EXPECT_EQ(formatResult(u"1234,5", General, 2, true, u',', german).text, u"1.234,50");
    EXPECT_EQ(formatResult(u"1234,5", General, 1, false, u',', german).text, u"1234,5");
    EXPECT_EQ(formatResult(u"-0,00123", Scientific, 2, false, u',', german).text, u"-1,23 E-03");
    EXPECT_EQ(formatResult(u"0,5", Automatic, 2, false, u',', german).text, u"0,5");
    const Separators swiss{u'.', u'\'', u"-"};
    EXPECT_EQ(formatResult(u"1234567", General, 2, true, u'.', swiss).text, u"1'234'567.00");
    // Grouping takes whichever of point and comma the decimal separator leaves free, so the two
    // cannot be confused in a shown number.
    EXPECT_EQ(Separators::forDecimal(u',').grouping, u'.');
    EXPECT_EQ(Separators::forDecimal(u'.').grouping, u',');
    // The engine's separator decides what is a number; the locale's what is written.
    EXPECT_FALSE(formatResult(u"1.5", General, 2, false, u',', german).isNumber);
}

TEST(FormatTest, ReadsTheDecimalsText) {
    struct Case {
        std::u16string text;
        std::optional<int> decimals;
    };
    // Spaces around the number are ignored and fractions are rounded, with the half going up:
    // "2.5" gives 3 and "2.4" gives 2. Huge values are capped at 1000000 instead of overflowing an
    // int. Empty, negative or malformed text gives no value, which is distinct from a valid 0.
    const Case cases[] = {
        {u"2", 2},
        {u"0", 0},
        {u"12", 12},
        {u"15", 15},
        {u" 7 ", 7},
        {u"2.5", 3},
        {u"2.4", 2},
        {u"99999999999", 1000000},
        {u"", std::nullopt},
        {u"abc", std::nullopt},
        {u"-1", std::nullopt},
        {u"3x", std::nullopt},
        {u".", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readDecimalsText(c.text), c.decimals) << ::testing::PrintToString(c.text);
}

// Automatic shows the result text of the value a text reads as; texts that
// already are such a result text are passed through as they stand, which must
// make no difference. Random decimals near every edge of that form.
TEST(FormatTest, AutomaticShowsTheResultTextOfEveryNumber) {
    // The fixed seed repeats the same texts on each run with one standard library. Another library
    // may draw others, since the standard leaves the algorithm of uniform_int_distribution open.
    std::mt19937 random(1422);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (const char16_t sep : {u'.', u','}) {
        Separators separators = Separators::forDecimal(sep);
        for (int i = 0; i < 20000; ++i) {
            std::u16string text;
            if (below(4) == 0) text.push_back(u'-');
            // Up to 17 digits, which goes past the fifteen significant digits a result text holds
            // and past the switch to an exponent at 1E+15.
            const int integerDigits = below(18);
            for (int k = 0; k < integerDigits; ++k) {
                // A zero comes up about four times in ten, so leading and trailing zeros are
                // frequent. Those are the texts that look like a result text but are not, such as
                // "5.50" for 5.5.
                text.push_back(static_cast<char16_t>(u'0' + (below(3) == 0 ? 0 : below(10))));
            }
            if (integerDigits == 0 || below(2) == 0) {
                // When the separator is left out, the digits below simply lengthen the integer
                // part, to as many as 34. With no digits at all the text may be empty, "-" or a
                // lone separator, which exercises the branch for texts that are no number.
                if (below(8) != 0) text.push_back(sep);
                const int fractionDigits = below(18);
                for (int k = 0; k < fractionDigits; ++k) {
                    text.push_back(static_cast<char16_t>(u'0' + (below(3) == 0 ? 0 : below(10))));
                }
            }
            const std::optional<double> value = readNumberText(text, sep);
            const FormattedResult shown = formatResult(text, Automatic, 2, false, sep, separators);
            if (!value) {
                EXPECT_EQ(shown.text, text);
                continue;
            }
            EXPECT_EQ(shown.text, resultText(*value, sep)) << ::testing::PrintToString(text);
            EXPECT_TRUE(shown.isNumber);
        }
    }
    // A minus of the locale is written for "-" either way.
    const Separators minusSign{u'.', u',', u"\u2212"};
    EXPECT_EQ(formatResult(u"-2.5", Automatic, 2, false, u'.', minusSign).text, u"\u22122.5");
    EXPECT_EQ(formatResult(u"-0", Automatic, 2, false, u'.', Separators{}).text, u"0");
}

}  // namespace
}  // namespace quorvane
