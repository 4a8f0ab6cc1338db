/*
 * Feeds texts of numbers, brackets and operators to Engine::calculateText and compares the text it
 * leaves in workText character for character. One parameterized test serves four tables: ordinary
 * arithmetic, messages, limits of number formatting, and texts that hold a marker or a dot but no
 * operation. Those cases each get a fresh engine, so nothing carries over between them. The plain
 * tests cover the comma separator, the partial result kept in passText, the length limit, and long
 * or deeply nested bracket groups.
 */
#include <gtest/gtest.h>

#include "engine/passes/engine.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

// The result is a number, a message or the input itself, since the evaluator reports all three
// through the same string.
struct EvaluatorCase {
    std::u16string workText;
    std::u16string result;
};

// The evaluator rewrites workText in place, so the input must be stored before the call and the
// answer read from the same field after it. The separator goes in through the constructor.
std::u16string evaluate(const std::u16string& workText, char16_t decimalSep = u'.') {
    Engine engine(decimalSep);
    engine.workText = workText;
    engine.calculateText();
    return engine.workText;
}

class EvaluatorTest : public ::testing::TestWithParam<EvaluatorCase> {};

TEST_P(EvaluatorTest, RewritesToTheResult) {
    EXPECT_EQ(evaluate(GetParam().workText), GetParam().result)
        << "for " << ::testing::PrintToString(GetParam().workText);
}

// These rows fix the order of operations. Powers group from the left: 2^3^2 is 8^2 = 64, not 2^9.
// A sign belongs to its number, so -3^2 is 9 and 2+-3^2 is 2+9 = 11. "<" is the natural and ">"
// the decimal logarithm, and both are taken before a power: 1*<2^2 is 0.693...^2 = 0.48.... In
// 1E20*1+2 the 2 is lost, being far below the 15 digits kept.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, EvaluatorTest,
    ::testing::Values(
        EvaluatorCase{u"1.00794*2+32.066+15.9994*4", u"98.07948"}, EvaluatorCase{u"2^3^2", u"64"},
        EvaluatorCase{u"8/2/2", u"2"}, EvaluatorCase{u"(2+3)*4", u"20"},
        EvaluatorCase{u"2*(1+(3+4))", u"16"}, EvaluatorCase{u"2+-3", u"-1"},
        EvaluatorCase{u"2+-3^2", u"11"}, EvaluatorCase{u"-3^2", u"9"},
        EvaluatorCase{u"2^-3", u"0.125"}, EvaluatorCase{u"-1*(2)", u"-2"},
        EvaluatorCase{u"1E+5+2", u"100002"}, EvaluatorCase{u"2E-3*1E+5", u"200"},
        EvaluatorCase{u"1E+5", u"1E+5"}, EvaluatorCase{u"1E20*1+2", u"1E+20"},
        EvaluatorCase{u"1*<5", u"1.6094379124341"}, EvaluatorCase{u"2*<5", u"3.2188758248682"},
        EvaluatorCase{u"1*>100", u"2"}, EvaluatorCase{u"1*<(2)*<(3)", u"0.761500010418809"},
        EvaluatorCase{u"1*<2^2", u"0.480453013918201"},
        EvaluatorCase{u"40.078+(15.9994+1.00794)*2", u"74.09268"}, EvaluatorCase{u"5+-1*-3", u"8"}),
    RowName<&EvaluatorCase::workText>{});

// Bracket checks look at order as well as number: ")2(" has one of each and still fails. 5/<1
// divides by zero because the logarithm of 1 is 0. Values that are not finite real numbers become
// syntax errors, whether from a root of a negative number (-8^0.5), from 0^-1, or from overflow in
// the result (10^400) or in the operand itself (1E+400).
INSTANTIATE_TEST_SUITE_P(
    Messages, EvaluatorTest,
    ::testing::Values(
        EvaluatorCase{u"(2+3", u"Missing right bracket ')' !"},
        EvaluatorCase{u")2(", u"Missing right bracket ')' !"},
        EvaluatorCase{u"((2)", u"Missing right bracket ')' !"},
        EvaluatorCase{u"2+3)", u"Missing left bracket '(' !"},
        EvaluatorCase{u"(2))", u"Missing left bracket '(' !"},
        EvaluatorCase{u"1*<(0+-5)", u"Logarithm of a negative number!"},
        EvaluatorCase{u"1*<-5", u"Logarithm of a negative number!"},
        EvaluatorCase{u"1*<0", u"Logarithm of a zero!"},
        EvaluatorCase{u"1*>0", u"Logarithm of a zero!"},
        EvaluatorCase{u"5/(2+-2)", u"Cannot divide by zero!"},
        EvaluatorCase{u"5/<1", u"Cannot divide by zero!"}, EvaluatorCase{u"2*+3", u"Syntax error!"},
        EvaluatorCase{u"2+3*", u"Syntax error!"}, EvaluatorCase{u"2*3+", u"Syntax error!"},
        EvaluatorCase{u"2+", u"Syntax error!"}, EvaluatorCase{u"+5+3", u"Syntax error!"},
        EvaluatorCase{u"1*><100", u"Syntax error!"}, EvaluatorCase{u"-8^0.5", u"Syntax error!"},
        EvaluatorCase{u"0^-1", u"Syntax error!"}, EvaluatorCase{u"10^400", u"Syntax error!"},
        EvaluatorCase{u"1E+200*1E+200", u"Syntax error!"},
        EvaluatorCase{u"1E+400*1", u"Syntax error!"}),
    RowName<&EvaluatorCase::workText>{});

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, EvaluatorTest,
    ::testing::Values(
        EvaluatorCase{u"", u""}, EvaluatorCase{u"()", u""}, EvaluatorCase{u"2^+3", u"8"},
        EvaluatorCase{u"+5", u"+5"}, EvaluatorCase{u"2*1E+5", u"200000"},
        EvaluatorCase{u"2^<2", u"1.61680667224167"},
        // Both operands' logarithms are applied, the left one first.
        EvaluatorCase{u"1*<2^<2", u"0.775655037034575"},
        EvaluatorCase{u"2^50", u"1.12589990684262E+15"}, EvaluatorCase{u"1E-5*1", u"1E-05"},
        EvaluatorCase{u"0.0001*1", u"0.0001"},
        EvaluatorCase{u"999999999999999*1", u"999999999999999"},
        // Rounded to 15 digits, these carry into the next power of ten.
        EvaluatorCase{u"999999999999999.9*1", u"1E+15"},
        EvaluatorCase{u"2999999999999999/3", u"1E+15"},
        EvaluatorCase{u"999999999999999+15.9994/20", u"1E+15"},
        EvaluatorCase{u"55.845*17906706061420", u"1E+15"},
        EvaluatorCase{u"1/999999999999999.9^1", u"1E-15"},
        EvaluatorCase{u"0.1/(999999999999999.7^1)", u"1E-16"},
        EvaluatorCase{u"99999999999999.99*1", u"100000000000000"},
        EvaluatorCase{u"0.00009999999999999999*1", u"0.0001"},
        EvaluatorCase{u"1/3", u"0.333333333333333"}, EvaluatorCase{u"2/3", u"0.666666666666667"},
        EvaluatorCase{u"2^0.5", u"1.4142135623731"}, EvaluatorCase{u"0.1+0.2", u"0.3"},
        EvaluatorCase{u"2^-22", u"2.38418579101562E-07"}, EvaluatorCase{u"5.5.5", u"5.5.5"},
        EvaluatorCase{u"1E+", u"1E+"}, EvaluatorCase{u"(7)", u"7"},
        EvaluatorCase{u"Xo isn't chemical symbol!", u"Xo isn't chemical symbol!"},
        // A number too small for a double reads as zero, and an underflow is zero.
        EvaluatorCase{u"1E-400*1", u"0"}, EvaluatorCase{u"1E-200*1E-200", u"0"},
        EvaluatorCase{u"1*<1E-400", u"Logarithm of a zero!"}),
    RowName<&EvaluatorCase::workText>{});

// A text without an operation comes back as it was typed, unless it holds a
// function marker or a hydrate dot: those were meant to be worked, and a result
// that still shows one is neither a number nor a message.
INSTANTIATE_TEST_SUITE_P(
    NeitherNumberNorMessage, EvaluatorTest,
    ::testing::Values(
        EvaluatorCase{u"12.0107>", u"Syntax error!"},
        EvaluatorCase{u"1.00794>100", u"Syntax error!"},
        EvaluatorCase{u"12.0107<2", u"Syntax error!"},
        EvaluatorCase{u"(12.0107<2)", u"Syntax error!"}, EvaluatorCase{u"<", u"Syntax error!"},
        EvaluatorCase{u"·5", u"Syntax error!"}, EvaluatorCase{u"5·5", u"Syntax error!"},
        EvaluatorCase{u"1.00794·", u"Syntax error!"}, EvaluatorCase{u"5•5", u"Syntax error!"},
        EvaluatorCase{u"5∙5", u"Syntax error!"}, EvaluatorCase{u"5⋅5", u"Syntax error!"},
        EvaluatorCase{u"((63.546)+5*(18.01528))·", u"Syntax error!"},
        EvaluatorCase{u"(1.00794·)*2", u"Syntax error!"},
        // Messages keep their order: the first one met still wins.
        EvaluatorCase{u"(1/0)·", u"Cannot divide by zero!"},
        EvaluatorCase{u"(2+3·", u"Missing right bracket ')' !"},
        // Echoed as typed: no operation, no marker, no dot.
        EvaluatorCase{u"5.5.5", u"5.5.5"}, EvaluatorCase{u"E68", u"E68"},
        EvaluatorCase{u"5%", u"5%"}, EvaluatorCase{u"(5%)", u"5%"}),
    RowName<&EvaluatorCase::workText>{});

TEST(EvaluatorTest, CommaSeparatorReadsAndWritesCommas) {
    EXPECT_EQ(evaluate(u"1,5*2", u','), u"3");
    EXPECT_EQ(evaluate(u"1*3,5", u','), u"3,5");
    EXPECT_EQ(evaluate(u"1,00794*2+32,066+15,9994*4", u','), u"98,07948");
    EXPECT_EQ(evaluate(u"999999999999999,9*1", u','), u"1E+15");
    EXPECT_EQ(evaluate(u"1/999999999999999,9^1", u','), u"1E-15");
    EXPECT_EQ(evaluate(u"99999999999999,99*1", u','), u"100000000000000");
    EXPECT_EQ(evaluate(u"12,0107<2", u','), u"Syntax error!");
    EXPECT_EQ(evaluate(u"5,5·5", u','), u"Syntax error!");
    EXPECT_EQ(evaluate(u"5,5,5", u','), u"5,5,5");
    // The other separator is not a number there.
    EXPECT_EQ(evaluate(u"1.5*2", u','), u"Syntax error!");
}

TEST(EvaluatorTest, PartialResultIsTheLastOperation) {
    Engine engine;
    engine.workText = u"2*3+4";
    engine.calculateText();
    EXPECT_EQ(engine.workText, u"10");
    EXPECT_EQ(engine.passText, u"10");
    // The same engine is used again, so the 10 left in passText must give way to this run's 6. The
    // addition then fails on "x" and leaves the 6 standing.
    engine.workText = u"(2*3)+x";
    engine.calculateText();
    EXPECT_EQ(engine.workText, u"Syntax error!");
    EXPECT_EQ(engine.passText, u"6");
}

TEST(EvaluatorTest, TextsBeyondTheSixteenBitLimitAreSyntaxErrors) {
    std::u16string sum = u"1";
    while (sum.size() < 32767) sum += u"+1";  // 32,767 characters: still evaluated
    // The text starts with one character and grows by two, so it lands exactly on 32,767 with
    // 16,383 additions, which sum to 16384.
    ASSERT_EQ(sum.size(), 32767u);
    EXPECT_EQ(evaluate(sum), u"16384");
    EXPECT_EQ(evaluate(sum + u"+1"), u"Syntax error!");
    // A group that grows past the limit after a splice: each "9^9" becomes "387420489".
    auto powers = [](int count) {
        std::u16string text = u"9^9";
        for (int i = 1; i < count; ++i) text += u"+9^9";
        return text;
    };
    EXPECT_EQ(evaluate(powers(1000)), u"387420489000");
    // The input is 3 + 7999*4 = 31,999 characters and passes the limit by itself. This shows that
    // the error below comes from the expanded text, which would need 8000*9 + 7999 = 79,999
    // characters. With 1000 powers the expansion stays at 9,999.
    ASSERT_LE(powers(8000).size(), 32767u);
    EXPECT_EQ(evaluate(powers(8000)), u"Syntax error!");
}

TEST(EvaluatorTest, LongTextsWithManyBracketsMatchTheirShortForm) {
    // Every bracket group is worked innermost first; nesting and length do not change results.
    std::u16string nested = u"1";
    // Each round adds four characters and one addition, so the text ends at 8,001 characters, well
    // inside the length limit, and the value is 1 + 2000.
    for (int i = 0; i < 2000; ++i) nested = u"(" + nested + u"+1)";
    EXPECT_EQ(evaluate(nested), u"2001");
    std::u16string chain;
    for (int i = 0; i < 3000; ++i) chain += u"(2*3)+";
    chain += u"0";
    EXPECT_EQ(evaluate(chain), u"18000");
}

}  // namespace
}  // namespace quorvane
