// The one-scan evaluator against the step-by-step one on the same texts: where
// it takes a text, both must leave the same result and partial result to the
// last character; where it does not, it must leave the engine untouched.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/passes/engine.h"
#include "support/formula_corpus.h"

namespace quorvane {
namespace {

// Both engines start with this text in passText, so a declined call that writes to the slot is
// noticed, and so is a difference in whether the evaluators write to it at all.
constexpr char16_t kEarlierPassText[] = u"left by an earlier pass";

// Runs both evaluators over `text`; returns whether the quick one took it.
bool expectSameAsStepByStep(const std::u16string& text, char16_t decimalSep = u'.') {
    Engine quick(decimalSep);
    quick.workText = text;
    quick.passText = kEarlierPassText;
    const bool taken = quick.calculateTextQuickly();
    // A declined text is checked only for leaving the engine alone; the step-by-step evaluator is
    // not run on it.
    if (!taken) {
        EXPECT_EQ(quick.workText, text) << "declined, yet changed";
        EXPECT_EQ(quick.passText, kEarlierPassText) << "declined, yet changed";
        return false;
    }
    Engine general(decimalSep);
    general.workText = text;
    general.passText = kEarlierPassText;
    // The step-by-step evaluator is called by name, so that the comparison cannot end up running
    // the one-scan evaluator on both sides.
    general.calculateTextStepByStep();
    EXPECT_EQ(quick.workText, general.workText) << "for " << ::testing::PrintToString(text);
    EXPECT_EQ(quick.passText, general.passText) << "for " << ::testing::PrintToString(text);
    return true;
}

struct QuickCase {
    std::u16string text;
    bool taken;  // whether the one-scan evaluator takes it
    char16_t decimalSep = u'.';
};

// GoogleTest finds this overload through the argument's namespace and prints the text instead of
// the raw bytes of the struct.
void PrintTo(const QuickCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class QuickEvaluationTest : public ::testing::TestWithParam<QuickCase> {};

// The helper checks that the results agree, and the comparison here checks who did the work. A row
// fails if a text is wrongly declined even though its result would be right.
TEST_P(QuickEvaluationTest, TakesTheCommonShapeAndAgreesWithStepByStep) {
    const QuickCase& c = GetParam();
    EXPECT_EQ(expectSameAsStepByStep(c.text, c.decimalSep), c.taken)
        << "for " << ::testing::PrintToString(c.text);
}

// The rows hold no expected values: what 2^3^2 or 8/2/2 gives is whatever the step-by-step
// evaluator gives. 0.1^400 is taken although it is too small for a double and becomes zero,
// whereas 10^400, which is too large, is among the declined rows below.
INSTANTIATE_TEST_SUITE_P(
    CommonShapes, QuickEvaluationTest,
    ::testing::Values(
        QuickCase{u"1.00794*2+32.066+15.9994*4", true},
        QuickCase{u"40.078+(15.9994+1.00794)*2", true},
        QuickCase{u"24.305*3+(30.973761+15.9994*4)*2", true},
        QuickCase{u"2+(1.00794*2+15.9994)", true}, QuickCase{u"2^3^2", true},
        QuickCase{u"8/2/2", true}, QuickCase{u"2*3/4*5/6/7", true}, QuickCase{u"2/3^2*4", true},
        QuickCase{u"1/3+2/3", true}, QuickCase{u"0.1+0.2", true}, QuickCase{u"2^0.5", true},
        QuickCase{u"0.1*3", true}, QuickCase{u"1.00794*3", true}, QuickCase{u"0^0", true},
        QuickCase{u"0*5+0/5", true}, QuickCase{u"9^9+9^9", true}, QuickCase{u"0.1^400", true},
        QuickCase{u"2*(1+(3+4))", true}, QuickCase{u"((2)*(3))^(1/2)", true},
        // One number and no operation: it comes back exactly as written.
        QuickCase{u"7", true}, QuickCase{u"(7)", true}, QuickCase{u"((1.50))", true},
        QuickCase{u"007", true}, QuickCase{u"1.", true}, QuickCase{u".5", true},
        QuickCase{u"007*1", true}, QuickCase{u"1.+.5", true},
        // Results near the ends of the plain form and long digit strings.
        QuickCase{u"0.0001*1", true}, QuickCase{u"999999999999999*1", true},
        QuickCase{u"0.5^13", true}, QuickCase{u"0.12345678901234567890*1", true},
        QuickCase{u"0.000000000000000000000000123*1000000000000000000000000", true},
        QuickCase{u"1,5*2", true, u','}, QuickCase{u"1,00794*2+32,066+15,9994*4", true, u','},
        QuickCase{u"1*3,5", true, u','}));

// Signs, exponents, the marks < and >, unbalanced brackets, products without an operator and
// division by zero are all declined. So are results that need an exponent: 2^50 is
// 1.12589990684262E+15, and 1/30000 is 3.33333333333333E-05.
INSTANTIATE_TEST_SUITE_P(
    OtherShapesGoStepByStep, QuickEvaluationTest,
    ::testing::Values(QuickCase{u"", false}, QuickCase{u"()", false}, QuickCase{u"-3^2", false},
                      QuickCase{u"2+-3", false}, QuickCase{u"5+-1*-3", false},
                      QuickCase{u"1E+5+2", false}, QuickCase{u"2E3*1", false},
                      QuickCase{u"1*<5", false}, QuickCase{u"1*>100", false},
                      QuickCase{u"5/0", false}, QuickCase{u"5/(0*2)", false},
                      QuickCase{u"2*+3", false}, QuickCase{u"2^+3", false}, QuickCase{u"2+", false},
                      QuickCase{u"+5", false}, QuickCase{u"+5+3", false}, QuickCase{u"(2+3", false},
                      QuickCase{u"2+3)", false}, QuickCase{u")2(", false},
                      QuickCase{u"2(3)", false}, QuickCase{u"(2)(3)", false},
                      QuickCase{u"(2)3", false}, QuickCase{u"5.5.5", false}, QuickCase{u".", false},
                      QuickCase{u"1.5*2", false, u','}, QuickCase{u"1,5*2", false},
                      QuickCase{u"Xo isn't chemical symbol!", false}, QuickCase{u"2 + 3", false},
                      // Results that the plain form cannot write, and operations out of range.
                      QuickCase{u"2^50", false}, QuickCase{u"1/30000", false},
                      QuickCase{u"10^400", false}, QuickCase{u"1000000000000000*1", false}));

TEST(QuickEvaluationTest, DeepNestingGoesStepByStepAndShallowDoesNot) {
    std::u16string shallow = u"1";
    // Each round adds one bracket level, so this text nests twenty deep. The deep one below
    // reaches 2000. The test does not fix where between the two the limit lies.
    for (int i = 0; i < 20; ++i) shallow = u"(" + shallow + u"+1)*1";
    EXPECT_TRUE(expectSameAsStepByStep(shallow));
    std::u16string deep = u"1";
    for (int i = 0; i < 2000; ++i) deep = u"(" + deep + u"+1)";
    EXPECT_FALSE(expectSameAsStepByStep(deep));
}

TEST(QuickEvaluationTest, KeepsTheStepByStepLengthLimit) {
    // The length starts at 1 and grows by 2, so the loop ends at exactly 32767 characters, the
    // longest text still taken. One more "+1" makes 32769, which is declined.
    std::u16string sum = u"1";
    while (sum.size() < 32767) sum += u"+1";
    EXPECT_TRUE(expectSameAsStepByStep(sum));
    EXPECT_FALSE(expectSameAsStepByStep(sum + u"+1"));
    // Each "9^9" becomes "387420489": 8000 of them outgrow the limit on the way.
    auto powers = [](int count) {
        std::u16string text = u"9^9";
        for (int i = 1; i < count; ++i) text += u"+9^9";
        return text;
    };
    EXPECT_TRUE(expectSameAsStepByStep(powers(1000)));
    // The text itself has 3 + 7999 * 4 = 31999 characters and is within the limit. With every
    // power worked out it would have 8000 * 9 + 7999 = 79999, so the limit has to be applied to
    // the intermediate texts as well. For 1000 powers that length is only 9999.
    EXPECT_FALSE(expectSameAsStepByStep(powers(8000)));
}

// Every compound of the corpus, and the ways formulas are combined, translated
// by the passes as they stand and evaluated both ways.
TEST(QuickEvaluationTest, TakesEveryTranslatedFormulaOfTheCorpus) {
    const std::vector<testing::Compound> compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    // Stops here if nothing was read, and names the path, since the loops below would otherwise
    // run without checking anything.
    ASSERT_FALSE(compounds.empty()) << QUORVANE_FORMULAS_TSV;
    int checked = 0;
    for (const testing::Compound& compound : compounds) {
        const std::string& formula = compound.formula;
        // Widens byte by byte, which is right only as long as the formulas are plain ASCII.
        const std::u16string f(formula.begin(), formula.end());
        for (const std::u16string& entry :
             {f, u"2*(" + f + u")", u"(" + f + u")/4", f + u"+5H2O", u"(" + f + u")^2"}) {
            for (const char16_t decimalSep : {u'.', u','}) {
                Engine engine(decimalSep);
                engine.workText = entry;
                // The order matters: normalizing fills markedText, and translating reads it and
                // leaves the arithmetic in workText, for example 1.00794*2+15.9994 for H2O.
                engine.normalizeEntry();
                engine.translateFormula();
                // An unknown symbol would leave an error message in workText instead of
                // arithmetic, so the evaluators are not tried on it.
                ASSERT_TRUE(engine.symbolOk) << formula;
                EXPECT_TRUE(expectSameAsStepByStep(engine.workText, decimalSep))
                    << ::testing::PrintToString(engine.workText);
                ++checked;
            }
        }
    }
    // 3174 compounds, five entries each, two separators: 31740 texts. The count has to be changed
    // along with the corpus.
    EXPECT_EQ(checked, 3174 * 5 * 2);
}

// Random texts: mostly of the common shape, with numbers of every length, and
// now and then a character that takes them out of it.
class RandomText {
  public:
    explicit RandomText(unsigned seed) : random_(seed) {}

    // Gives one to five operands joined by operators. depth is the number of bracket levels still
    // allowed; operand passes on one less and opens no bracket at 0, which ends the recursion.
    std::u16string expression(int depth) {
        std::u16string text = operand(depth);
        const int operations = below(5);
        for (int i = 0; i < operations; ++i) {
            // Of the nine characters three are +, three *, two / and one ^. Powers are kept rare
            // because they soon leave the range the one-scan evaluator takes.
            text.push_back(u"+*/+*/+*^"[below(9)]);
            text += operand(depth);
        }
        return text;
    }
    std::u16string soup(std::size_t length) {
        static constexpr char16_t kAlphabet[] = u"0123456789.,+*/^()-E<>";
        std::u16string text;
        // 22 is the number of characters in kAlphabet without its terminating null, and must
        // follow any change to it.
        for (std::size_t i = 0; i < length; ++i) text.push_back(kAlphabet[below(22)]);
        return text;
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  private:
    std::u16string operand(int depth) {
        if (depth > 0 && below(4) == 0) return u"(" + expression(depth - 1) + u")";
        // About one number in forty gets a leading character that breaks the common shape, so
        // declined texts occur among the shaped ones too.
        if (below(40) == 0) return std::u16string(1, u"-E<>,"[below(5)]) + number();
        return number();
    }
    std::u16string number() {
        static const std::u16string kMasses[] = {u"1.00794", u"15.9994", u"12.0107", u"32.066",
                                                 u"35.4527", u"83.8",    u"98",      u"2"};
        if (below(3) == 0) return kMasses[below(8)];
        std::u16string digits;
        // One time in four the number may have up to 20 digits, more than a double can hold;
        // otherwise it has at most 4.
        const int count = 1 + below(below(4) == 0 ? 20 : 4);
        for (int i = 0; i < count; ++i) digits.push_back(static_cast<char16_t>(u'0' + below(10)));
        // The point may land before the first digit or after the last, giving forms such as ".5"
        // and "5.". It is never a comma, because these texts are evaluated with the default
        // separator.
        if (below(2) == 0) digits.insert(static_cast<std::size_t>(below(count + 1)), 1, u'.');
        return digits;
    }

    std::mt19937 random_;
};

TEST(QuickEvaluationTest, AgreesWithStepByStepOnRandomTexts) {
    RandomText random(20261222);
    int taken = 0;
    constexpr int kShaped = 30000;
    for (int i = 0; i < kShaped; ++i) {
        if (expectSameAsStepByStep(random.expression(3))) ++taken;
        // Stops at the first mismatch, so that one fault does not fill the log with thousands of
        // reports.
        if (::testing::Test::HasFailure()) return;
    }
    // The shaped texts are mostly taken, so the comparison above means something.
    EXPECT_GT(taken, kShaped / 2);
    // These short texts of 1 to 12 arbitrary characters are mostly malformed, so no share of taken
    // ones is asked for. The checks inside the helper are what counts, and its return value is
    // dropped.
    for (int i = 0; i < 30000; ++i) {
        expectSameAsStepByStep(random.soup(1 + static_cast<std::size_t>(random.below(12))));
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace quorvane
