// Results whose 15-digit rounding carries into a new power of ten: a value
// just below 1E+15 is written "1E+15", 99999999999999.99 "100000000000000",
// 9.99...9E-05 "0.0001". The one-scan evaluator must leave what the
// step-by-step one leaves, slot by slot, or decline and leave the text alone.
// The numbers are made to sit on that edge: runs of 9s, and 4s and 5s at the
// rounding digit, with the separator at every place, with and without an
// exponent, combined with small numbers and with formulas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/passes/chemist_notation.h"
#include "engine/passes/engine.h"

namespace quorvane {
namespace {

constexpr char16_t kEarlierPassText[] = u"left by an earlier pass";

std::u16string repeated(char16_t digit, int count) {
    return std::u16string(static_cast<std::size_t>(count), digit);
}

// Digit strings of 13 to 17 significant digits at the rounding edge.
std::vector<std::u16string> edgeDigits() {
    std::vector<std::u16string> all;
    for (int count = 13; count <= 17; ++count) {
        all.push_back(repeated(u'9', count));
        all.push_back(repeated(u'9', count - 1) + u"4");
        all.push_back(repeated(u'9', count - 1) + u"5");
        all.push_back(repeated(u'5', count - 1) + u"1");
        all.push_back(repeated(u'4', count - 1) + u"5");
        if (count >= 16) {
            // The 16th digit, the one the rounding looks at, is 4 or 5.
            all.push_back(repeated(u'9', 15) + u"4" + repeated(u'9', count - 16));
            all.push_back(repeated(u'9', 15) + u"5" + repeated(u'0', count - 16));
        }
    }
    return all;
}

// Each digit string with the separator at every place (in front, with and
// without "0" and leading zeros down to 1E-05, and after the last digit).
std::vector<std::u16string> edgeNumbers(char16_t decimalSep) {
    std::vector<std::u16string> numbers;
    const std::u16string sep(1, decimalSep);
    for (const std::u16string& digits : edgeDigits()) {
        for (std::size_t place = 1; place < digits.size(); ++place) {
            numbers.push_back(digits.substr(0, place) + sep + digits.substr(place));
        }
        numbers.push_back(digits);
        numbers.push_back(digits + sep);
        numbers.push_back(sep + digits);
        for (int zeros = 0; zeros <= 4; ++zeros) {
            numbers.push_back(u"0" + sep + repeated(u'0', zeros) + digits);
        }
    }
    return numbers;
}

// How the numbers meet the evaluator: N stands for the number.
const std::u16string kShapes[] = {
    u"N",     u"(N)",   u"N*1",   u"1*N",     u"N+0", u"0.5+N",   u"N+1",       u"N/1",
    u"N/3",   u"N/20",  u"3*N",   u"N^1",     u"N^2", u"1/N^1",   u"0.1/(N^1)", u"2*N/2",
    u"N*H2O", u"H2O*N", u"N+H2O", u"(H2O)/N", u"FeN", u"H2O+N/3", u"NaCl*N*1"};

std::u16string entryOf(const std::u16string& shape, const std::u16string& number,
                       char16_t decimalSep) {
    std::u16string entry;
    for (char16_t c : shape) {
        if (c == u'N') {
            entry += number;
        } else {
            entry.push_back(c == u'.' ? decimalSep : c);
        }
    }
    return entry;
}

// The entry's text as the evaluator meets it, after the request's passes.
std::u16string translated(const std::u16string& entry, char16_t decimalSep) {
    Engine engine(decimalSep);
    engine.workText = entry;
    engine.normalizeEntry();
    engine.rewriteChemistNotation();
    engine.translateFormula();
    return engine.workText;
}

// Returns whether the one-scan way took the text.
bool expectSameAsStepByStep(const std::u16string& text, char16_t decimalSep) {
    Engine quick(decimalSep);
    quick.workText = text;
    quick.passText = kEarlierPassText;
    if (!quick.calculateTextQuickly()) {
        EXPECT_EQ(quick.workText, text) << "declined, yet changed";
        EXPECT_EQ(quick.passText, kEarlierPassText) << "declined, yet changed";
        return false;
    }
    Engine general(decimalSep);
    general.workText = text;
    general.passText = kEarlierPassText;
    general.calculateTextStepByStep();
    EXPECT_EQ(quick.workText, general.workText) << "for " << ::testing::PrintToString(text);
    EXPECT_EQ(quick.passText, general.passText) << "for " << ::testing::PrintToString(text);
    return true;
}

class RoundingBoundaryTest : public ::testing::TestWithParam<char16_t> {};

TEST_P(RoundingBoundaryTest, OneScanWayAgreesWithStepByStepOrDeclines) {
    const char16_t decimalSep = GetParam();
    int compared = 0;
    int taken = 0;
    for (const std::u16string& number : edgeNumbers(decimalSep)) {
        for (const std::u16string exponent : {u"", u"E-5", u"E+3", u"E2"}) {
            for (const std::u16string& shape : kShapes) {
                const std::u16string text =
                    translated(entryOf(shape, number + exponent, decimalSep), decimalSep);
                if (expectSameAsStepByStep(text, decimalSep)) ++taken;
                ++compared;
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    // Most texts without an exponent are of the one-scan shape, so the
    // comparison is not empty.
    EXPECT_GT(taken, compared / 8) << taken << " of " << compared;
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, RoundingBoundaryTest, ::testing::Values(u'.', u','),
                         [](const ::testing::TestParamInfo<char16_t>& info) {
                             return info.param == u'.' ? std::string("Point")
                                                       : std::string("Comma");
                         });

}  // namespace
}  // namespace quorvane
