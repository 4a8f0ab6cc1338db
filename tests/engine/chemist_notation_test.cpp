/*
 * Checks how chemical notation is rewritten, translated into atomic masses and calculated, mostly
 * by sending an entry through Engine::request and comparing three texts: the normalized entry, the
 * tool tip with the masses, and the result. The tables vary the settings for hydrate dots,
 * formulas as units, and the newer atomic weights. Other tests run the engine's passes by hand to
 * show that the settings leave unrelated entries alone, or call the rewriting functions directly.
 * The last two compare the mass table with its data file and calculated molar masses with a list
 * of real compounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/elements/element_table.h"
#include "engine/numbers/number_text.h"
#include "engine/passes/chemist_notation.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/formula_corpus.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

using testing::RecordingEntry;
using testing::RecordingHistory;
using testing::showUnchanged;

// The constants below fill this by position, so the order of the fields matters: kUnits{true} sets
// the first one and leaves the classic weights and the dot in place.
struct Settings {
    bool formulasAsUnits = false;
    AtomicWeights weights = AtomicWeights::Classic;
    char16_t decimalSep = u'.';
};
constexpr Settings kClassic{};
constexpr Settings kClassicComma{false, AtomicWeights::Classic, u','};
constexpr Settings kUnits{true};
constexpr Settings kUnitsComma{true, AtomicWeights::Classic, u','};
constexpr Settings kToday{false, AtomicWeights::Iupac2024};
constexpr Settings kTodayComma{false, AtomicWeights::Iupac2024, u','};

// These are the texts one calculation leaves behind, in the order in which they arise: the entry
// after normalization, the sum of masses, and the number or message.
struct Calculation {
    std::u16string normalized;
    std::u16string toolTip;
    std::u16string result;
};

Calculation calculate(const std::u16string& entryText, const Settings& settings) {
    // The settings must be on the engine before the request, which runs the whole calculation. The
    // entry is both input and output: afterwards its text is the normalized form. The result is
    // taken from the first recorded pair, hence a new history for each call.
    Engine engine(settings.decimalSep);
    engine.formulasAsUnits = settings.formulasAsUnits;
    engine.atomicWeights = settings.weights;
    RecordingEntry entry(entryText);
    RecordingHistory history;
    engine.request(entry, showUnchanged, history);
    return {entry.text(), entry.toolTip(), history.pairs.at(0).second};
}

// The classic passes alone, without the rewriting of the notation: what an
// entry gave before there was any.
Calculation calculateWithoutNotation(const std::u16string& entryText, char16_t decimalSep) {
    // The passes hand their work on through the engine's fields, so this order is required.
    // Normalizing and translating each leave their text in passText, and calculateText finally
    // leaves the answer in workText.
    Engine engine(decimalSep);
    engine.workText = entryText;
    engine.normalizeEntry();
    // The normalized text has to be copied here, because translateFormula puts its own text into
    // passText.
    Calculation calculation{engine.passText, {}, {}};
    engine.translateFormula();
    calculation.toolTip = engine.passText;
    engine.calculateText();
    calculation.result = engine.workText;
    return calculation;
}

struct NotationCase {
    std::u16string entry;
    Settings settings;
    std::u16string normalized;
    std::u16string toolTip;
    std::u16string result;
};

// GoogleTest finds this overload by the type of its argument and prints a failing case by its
// entry instead of dumping the bytes of the struct.
void PrintTo(const NotationCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.entry);
}

class NotationTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(NotationTest, NormalizesTranslatesAndCalculates) {
    const NotationCase& c = GetParam();
    // One request supplies all three texts. The checks below do not stop at the first difference,
    // so a failure shows whether the normalizing, the translation or the arithmetic went astray.
    const Calculation calculation = calculate(c.entry, c.settings);
    EXPECT_EQ(calculation.normalized, c.normalized);
    EXPECT_EQ(calculation.toolTip, c.toolTip);
    EXPECT_EQ(calculation.result, c.result);
}

// A dot that joins two parts turns into "+", the count into a factor, and the part after it into a
// bracket: CuSO4·5H2O is 159.6096 + 5*18.01528 = 249.686. The four dot characters give the same
// sum, and the normalized entry keeps the one that was typed. A trailing "*2" reaches only the
// water, giving 159.6096 + 180.1528 = 339.7624, while brackets around the adduct double it all to
// 499.372. With Xo the translation ends where the unknown symbol stands, so the tool tip stops at
// an open bracket.
INSTANTIATE_TEST_SUITE_P(
    HydrateDot, NotationTest,
    ::testing::Values(
        NotationCase{u"CuSO4·5H2O", kClassic, u"CuSO4·5H2O",
                     u"63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)", u"249.686"},
        NotationCase{u"CuSO4•5H2O", kClassic, u"CuSO4•5H2O",
                     u"63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)", u"249.686"},
        NotationCase{u"CuSO4∙5H2O", kClassic, u"CuSO4∙5H2O",
                     u"63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)", u"249.686"},
        NotationCase{u"CuSO4⋅5H2O", kClassic, u"CuSO4⋅5H2O",
                     u"63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)", u"249.686"},
        NotationCase{u"Na2CO3·10H2O", kClassic, u"Na2CO3·10H2O",
                     u"22.98977*2+12.0107+15.9994*3+10*(1.00794*2+15.9994)", u"286.14124"},
        NotationCase{u"CuSO4·5H2O·H2O", kClassic, u"CuSO4·5H2O·H2O",
                     u"63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)+(1.00794*2+15.9994)",
                     u"267.70128"},
        NotationCase{u"(CuSO4·5H2O)*2", kClassic, u"(CuSO4·5H2O)*2",
                     u"(63.546+32.066+15.9994*4+5*(1.00794*2+15.9994))*2", u"499.372"},
        NotationCase{u"[CuSO4·5H2O]2", kClassic, u"(CuSO4·5H2O)2",
                     u"(63.546+32.066+15.9994*4+5*(1.00794*2+15.9994))*2", u"499.372"},
        NotationCase{u"CaSO4·0.5H2O", kClassic, u"CaSO4·0.5H2O",
                     u"40.078+32.066+15.9994*4+0.5*(1.00794*2+15.9994)", u"145.14924"},
        NotationCase{u"CaSO4·0,5H2O", kClassicComma, u"CaSO4·0,5H2O",
                     u"40,078+32,066+15,9994*4+0,5*(1,00794*2+15,9994)", u"145,14924"},
        NotationCase{u"CaSO4·.5H2O", kClassicComma, u"CaSO4·,5H2O",
                     u"40,078+32,066+15,9994*4+,5*(1,00794*2+15,9994)", u"145,14924"},
        // The factor after the part reaches the part only, as operators do.
        NotationCase{u"CuSO4·5H2O*2", kClassic, u"CuSO4·5H2O*2",
                     u"63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)*2", u"339.7624"},
        // Typed in lower case, the letters after the dot start a symbol.
        NotationCase{u"nacl·h2o", kClassic, u"NaCl·H2O", u"22.98977+35.4527+(1.00794*2+15.9994)",
                     u"76.45775"},
        NotationCase{u"CuSO4·(H2O)5", kClassic, u"CuSO4·(H2O)5",
                     u"63.546+32.066+15.9994*4+((1.00794*2+15.9994)*5)", u"249.686"},
        // Not rewritten: nothing before the dot, or no symbol after it.
        NotationCase{u"·H2O", kClassic, u"·H2O", u"·+1.00794*2+15.9994", u"Syntax error!"},
        NotationCase{u"CuSO4·", kClassic, u"CuSO4·", u"63.546+32.066+15.9994*4·", u"Syntax error!"},
        // A dot left in the result is no number (decision 16).
        NotationCase{u"5·3", kClassic, u"5·3", u"5·3", u"Syntax error!"},
        // An unknown symbol after the dot is found and named as anywhere else.
        NotationCase{u"NaCl·Xo", kClassic, u"NaCl·Xo", u"22.98977+35.4527+(",
                     u"Xo isn't chemical symbol!"}),
    RowName<&NotationCase::entry>{});

// With this setting a formula is bracketed before an operator can reach it: NaCl*2 is 58.44247*2 =
// 116.88494 instead of 22.98977 + 70.9054. A number directly before a formula becomes its factor,
// but before a bracket that holds a sum it is still added: 2(H2O+NaCl) is 2 + 76.45775.
// Subtraction appears as "+-1*", so the factor -1 covers the bracketed formula. The number before
// an adduct multiplies every part of it: 2*(159.6096 + 18.01528 + 17.03056) = 389.31088.
INSTANTIATE_TEST_SUITE_P(
    FormulasAsUnits, NotationTest,
    ::testing::Values(
        NotationCase{u"NaCl*2", kUnits, u"NaCl*2", u"(22.98977+35.4527)*2", u"116.88494"},
        NotationCase{u"0.25*NaCl", kUnits, u"0.25*NaCl", u"0.25*(22.98977+35.4527)", u"14.6106175"},
        NotationCase{u"0,25*NaCl", kUnitsComma, u"0,25*NaCl", u"0,25*(22,98977+35,4527)",
                     u"14,6106175"},
        NotationCase{u"2H2O", kUnits, u"2H2O", u"2*(1.00794*2+15.9994)", u"36.03056"},
        NotationCase{u"2(H2O)", kUnits, u"2(H2O)", u"2*(1.00794*2+15.9994)", u"36.03056"},
        NotationCase{u"0,5h2o", kUnitsComma, u"0,5H2O", u"0,5*(1,00794*2+15,9994)", u"9,00764"},
        NotationCase{u"H2SO4-H2O", kUnits, u"H2SO4-H2O",
                     u"(1.00794*2+32.066+15.9994*4)+-1*(1.00794*2+15.9994)", u"80.0642"},
        NotationCase{u"100-Ca(OH)2", kUnits, u"100-Ca(OH)2", u"100+-1*(40.078+(15.9994+1.00794)*2)",
                     u"25.90732"},
        NotationCase{u"NaCl/H2O", kUnits, u"NaCl/H2O", u"(22.98977+35.4527)/(1.00794*2+15.9994)",
                     u"3.24405005084573"},
        NotationCase{u"1e3h2o", kUnits, u"1E3H2O", u"1E3*(1.00794*2+15.9994)", u"18015.28"},
        NotationCase{u"lnH2O", kUnits, u"lnH2O", u"1*ln(1.00794*2+15.9994)", u"2.89122028668266"},
        NotationCase{u"-H2O", kUnits, u"-H2O", u"-1*(1.00794*2+15.9994)", u"-18.01528"},
        // A bracket with an operator inside is not a formula; the formulas in it are.
        NotationCase{u"2(H2O+NaCl)", kUnits, u"2(H2O+NaCl)",
                     u"2+((1.00794*2+15.9994)+(22.98977+35.4527))", u"78.45775"},
        // An adduct is one formula unit, with the number before it as its factor.
        NotationCase{u"3CuSO4·5H2O", kUnits, u"3CuSO4·5H2O",
                     u"3*((63.546+32.066+15.9994*4)+5*(1.00794*2+15.9994))", u"749.058"},
        NotationCase{u"CuSO4·5H2O*2", kUnits, u"CuSO4·5H2O*2",
                     u"((63.546+32.066+15.9994*4)+5*(1.00794*2+15.9994))*2", u"499.372"},
        NotationCase{u"2(CuSO4·5H2O)", kUnits, u"2(CuSO4·5H2O)",
                     u"2*(63.546+32.066+15.9994*4+5*(1.00794*2+15.9994))", u"499.372"},
        NotationCase{u"CaSO4·0,5H2O", kUnitsComma, u"CaSO4·0,5H2O",
                     u"40,078+32,066+15,9994*4+0,5*(1,00794*2+15,9994)", u"145,14924"},
        // The count after a dot is the dot's, whatever stands before the dot.
        NotationCase{u"5·2H2O", kUnits, u"5·2H2O", u"5+2*(1.00794*2+15.9994)", u"41.03056"},
        NotationCase{u"5·2h2o", kUnitsComma, u"5·2H2O", u"5+2*(1,00794*2+15,9994)", u"41,03056"},
        NotationCase{u"(NaCl+KCl)·2H2O", kUnits, u"(NaCl+KCl)·2H2O",
                     u"((22.98977+35.4527)+(39.0983+35.4527))+2*(1.00794*2+15.9994)", u"169.02403"},
        NotationCase{u"(NaCl+KCl)·0,5H2O", kUnitsComma, u"(NaCl+KCl)·0,5H2O",
                     u"((22,98977+35,4527)+(39,0983+35,4527))+0,5*(1,00794*2+15,9994)",
                     u"142,00111"},
        // The part after a dot runs as far as the dot's rule says, and the number
        // before the first part multiplies the whole adduct.
        NotationCase{u"2CuSO4·(H2O+NH3)", kUnits, u"2CuSO4·(H2O+NH3)",
                     u"2*((63.546+32.066+15.9994*4)+(((1.00794*2+15.9994)+(14.00674+1.00794*3))))",
                     u"389.31088"},
        NotationCase{u"CuSO4·5H2Oln2", kUnits, u"CuSO4·5H2Oln2",
                     u"63.546+32.066+15.9994*4+5*((1.00794*2+15.9994)ln2)", u"Syntax error!"},
        // A formula alone needs no brackets: its translation stays as it was.
        NotationCase{u"H2SO4", kUnits, u"H2SO4", u"1.00794*2+32.066+15.9994*4", u"98.07948"},
        NotationCase{u"2*3", kUnits, u"2*3", u"2*3", u"6"}),
    RowName<&NotationCase::entry>{});

// Only the masses differ here: H2SO4 is 2.016 + 32.06 + 63.996 = 98.072. Masses are inserted as
// the table writes them, so Tc stays "98" without decimals. The "E" of 2E3 must come through as an
// exponent with this table too, and an unknown symbol still gives its message.
INSTANTIATE_TEST_SUITE_P(
    TodaysAtomicWeights, NotationTest,
    ::testing::Values(
        NotationCase{u"H2SO4", kToday, u"H2SO4", u"1.008*2+32.06+15.999*4", u"98.072"},
        NotationCase{u"H2SO4", kTodayComma, u"H2SO4", u"1,008*2+32,06+15,999*4", u"98,072"},
        NotationCase{u"NaCl", kToday, u"NaCl", u"22.98976928+35.45", u"58.43976928"},
        NotationCase{u"Tc", kToday, u"Tc", u"98", u"98"},
        NotationCase{u"2E3", kToday, u"2E3", u"2E3", u"2E3"},
        NotationCase{u"Xo", kToday, u"Xo", u"", u"Xo isn't chemical symbol!"},
        NotationCase{u"CuSO4·5H2O", kToday, u"CuSO4·5H2O",
                     u"63.546+32.06+15.999*4+5*(1.008*2+15.999)", u"249.677"}),
    RowName<&NotationCase::entry>{});

// Every formula stays what it always was; the second table's masses replace the
// first's and nothing else changes.
TEST(NotationTest, TheSettingsChangeNothingWhereTheyDoNotApply) {
    // None of these holds a dot or a formula next to an operator, so the units setting has nothing
    // to bracket. Messages, an empty entry and lower-case input are included because they must
    // come through unchanged as well.
    const std::u16string entries[] = {
        u"H2SO4", u"K4[Fe(CN)6]", u"Ca(OH)2", u"(H2O)", u"ln(5)", u"2+3*4",
        u"5--3",  u"1e-5*1",      u"2*-ln3",  u"Xo",    u"hcl",   u"",
        u"(2+3",  u"1/0",         u"2^50",    u"2(3)",  u"1E3"};
    for (const auto& entry : entries) {
        for (char16_t sep : {u'.', u','}) {
            // The two calls differ in the first setting alone, so any difference in their texts
            // comes from it. The third calculation, without notation, then ties both to the plain
            // passes.
            const Calculation classic = calculate(entry, {false, AtomicWeights::Classic, sep});
            const Calculation units = calculate(entry, {true, AtomicWeights::Classic, sep});
            const Calculation before = calculateWithoutNotation(entry, sep);
            EXPECT_EQ(units.normalized, classic.normalized) << ::testing::PrintToString(entry);
            EXPECT_EQ(units.toolTip, classic.toolTip) << ::testing::PrintToString(entry);
            EXPECT_EQ(units.result, classic.result) << ::testing::PrintToString(entry);
            EXPECT_EQ(classic.toolTip, before.toolTip) << ::testing::PrintToString(entry);
            EXPECT_EQ(classic.result, before.result) << ::testing::PrintToString(entry);
        }
    }
}

// A dot that is not rewritten gives what the classic passes give.
TEST(NotationTest, ADotThatJoinsNothingGivesWhatItAlwaysGave) {
    // Each dot here lacks a partner: nothing or an operator stands before it, as in "(·H2O)" and
    // "2+·H2O", or no formula follows it, as in "CuSO4·5" and "H2O·ln2". In "H2O··H2O" the first
    // dot is followed by another dot.
    const std::u16string entries[] = {u"CuSO4·5", u"H2O·ln2",  u"·H2O",  u"CuSO4·",
                                      u"(·H2O)",  u"2+·H2O",   u"5·3",   u"H2O··H2O",
                                      u"·",       u"H2O·-H2O", u"·5H2O", u"NaCl·2·"};
    for (const auto& entry : entries) {
        const Calculation now = calculate(entry, kClassic);
        const Calculation before = calculateWithoutNotation(entry, u'.');
        EXPECT_EQ(now.normalized, before.normalized) << ::testing::PrintToString(entry);
        EXPECT_EQ(now.result, before.result) << ::testing::PrintToString(entry);
    }
}

TEST(NotationTest, TheRewritesLeaveTextsWithoutTheirSubjectAlone) {
    // One output string serves all the calls, so it still holds the previous text when the next
    // one starts. The comparisons therefore also require that a rewrite replaces the old content
    // instead of appending to it.
    std::u16string out;
    for (const std::u16string text : {u"", u"2+3", u"(((", u")))", u"<(5)", u"5+-1*-3"}) {
        rewriteHydrateDots(text, u'.', out);
        EXPECT_EQ(out, text);
        bracketFormulas(text, u'.', out);
        EXPECT_EQ(out, text);
    }
}

TEST(NotationTest, DeepBracketsCostNoStack) {
    // A function that called itself for each bracket would need 20,000 nested calls here. The text
    // is 40,007 characters long, more than calculateText accepts, but the rewrites are called
    // directly. The innermost dot has no count, so it becomes "+(H2O)" without a factor, and the
    // surrounding brackets must come back in full number.
    std::u16string deep(20000, u'(');
    deep += u"H2O·H2O";
    deep.append(20000, u')');
    std::u16string out;
    bracketFormulas(deep, u'.', out);
    EXPECT_EQ(out, deep);  // one formula alone
    rewriteHydrateDots(deep, u'.', out);
    EXPECT_EQ(out, std::u16string(20000, u'(') + u"H2O+(H2O)" + std::u16string(20000, u')'));
}

// The second table holds exactly the masses of the data file.
TEST(NotationTest, TodaysTableHoldsTheFilesMasses) {
    std::ifstream in(QUORVANE_ATOMIC_WEIGHTS_TSV);
    ASSERT_TRUE(in) << QUORVANE_ATOMIC_WEIGHTS_TSV;
    std::string line;
    std::getline(in, line);  // header
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string z, symbol, mass;
        std::getline(fields, z, '\t');
        std::getline(fields, symbol, '\t');
        std::getline(fields, mass, '\t');
        // This widens byte by byte, which is correct for element symbols and masses because they
        // are plain ASCII.
        const std::u16string symbol16(symbol.begin(), symbol.end());
        // The masses are compared as text, so a missing or additional trailing zero counts as a
        // difference.
        EXPECT_EQ(std::u16string(atomicMassOf(symbol16, AtomicWeights::Iupac2024)),
                  std::u16string(mass.begin(), mass.end()))
            << symbol;
        // Every symbol of the second table must have a classic mass too; otherwise an entry could
        // turn into an unknown symbol merely by switching tables.
        EXPECT_FALSE(atomicMassOf(symbol16, AtomicWeights::Classic).empty()) << symbol;
        ++rows;
    }
    // Without the count, a file cut short after its header would pass, because the loop would have
    // nothing to compare.
    EXPECT_EQ(rows, 109);
    // The table answers "E" with itself, so the translation of a number such as 2E3 leaves the
    // exponent letter where it is. An unknown symbol gives an empty text, which sets it apart from
    // this case.
    EXPECT_EQ(atomicMassOf(u"E", AtomicWeights::Iupac2024), u"E");
    EXPECT_TRUE(atomicMassOf(u"Xo", AtomicWeights::Iupac2024).empty());
    EXPECT_EQ(atomicMassOf(u"H"), u"1.00794");  // the classic table stays the default
}

TEST(NotationTest, RealCompoundsWithTodaysWeightsMatchPublishedMolarMasses) {
    const std::vector<testing::Compound> compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    ASSERT_FALSE(compounds.empty()) << QUORVANE_FORMULAS_TSV;
    std::vector<double> errors;
    for (const testing::Compound& compound : compounds) {
        const std::string& formula = compound.formula;
        const Calculation calculation =
            calculate(std::u16string(formula.begin(), formula.end()), kToday);
        // A message instead of a number gives no value here, and the assertion below then stops
        // the test before the value is used.
        const auto mass = readNumberText(calculation.result, u'.');
        ASSERT_TRUE(mass) << formula;
        const double expected = compound.molarMass;
        // The error is relative, so light and heavy compounds are held to the same standard: at
        // 100 g/mol, 3e-4 allows a difference of 0.03.
        const double error = std::abs(*mass - expected) / expected;
        EXPECT_LT(error, 3e-4) << formula;
        errors.push_back(error);
    }
    ASSERT_EQ(errors.size(), 3174u);
    // The median needs only its own place sorted. With 3174 errors this is index 1587, the upper
    // of the two middle values. Its limit is stricter than the one for a single compound: a small
    // shift shared by most compounds could stay within 3e-4 each time, but it would move the
    // median past 5e-5. The size check above guarantees that the element exists.
    std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
    EXPECT_LT(errors[errors.size() / 2], 5e-5);
}

}  // namespace
}  // namespace quorvane
