/*
 * Checks how a calculated entry is broken down into elements with atoms, masses and percents, and
 * which entries have no such breakdown. The calculate helper sends an entry through
 * Engine::request, and compositionOfLatest then works from what that request left in the engine,
 * so the request must come first and the engine must outlive it. Tables of entries fix the
 * displayed rows, a list of real compounds checks the atom counts, and random bracketed texts
 * compare the quick scan with the general arithmetic. The last test covers the rounding of the
 * percents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/chemistry/composition.h"
#include "engine/numbers/number_text.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/formula_corpus.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

// The fields are texts in display form, so the decimal separator and the number of decimals are
// checked along with the values.
struct Row {
    std::u16string symbol;
    std::u16string atoms;
    std::u16string mass;
    std::u16string percent;
};

// The first two fields are given in each case, while the rest fall back to the dot, the classic
// weights and formulas as sums.
struct CompositionCase {
    std::u16string entry;
    std::vector<Row> rows;  // empty: no composition
    char16_t decimalSep = u'.';
    AtomicWeights weights = AtomicWeights::Classic;
    bool formulasAsUnits = false;
};

// Several cases share an entry, so the settings are printed as well to tell them apart. The cast
// to char loses nothing for the separators used here, "." and ",".
void PrintTo(const CompositionCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.entry) << " with '" << static_cast<char>(c.decimalSep) << "'"
        << (c.weights == AtomicWeights::Iupac2024 ? ", 2024 weights" : "")
        << (c.formulasAsUnits ? ", formulas as units" : "");
}

// Calculates `entry` as a window does and returns the engine's result text.
std::u16string calculate(Engine& engine, const std::u16string& entry) {
    // The field and the history may go away on return, because what the composition needs stays in
    // the engine. That is why the caller supplies the engine and keeps it.
    testing::RecordingEntry field(entry);
    testing::RecordingHistory history;
    engine.request(field, testing::showUnchanged, history);
    return engine.workText;
}

class CompositionTest : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(CompositionTest, ListsElementsInOrderWithAtomsMassesAndPercents) {
    const CompositionCase& c = GetParam();
    Engine engine(c.decimalSep);
    engine.atomicWeights = c.weights;
    engine.formulasAsUnits = c.formulasAsUnits;
    const std::u16string result = calculate(engine, c.entry);
    // This is a copy, taken before the composition is worked out, so that the check below can
    // notice if that step altered the engine's text.
    const std::u16string markedText = engine.markedText;
    const std::optional<Composition> composition = compositionOfLatest(engine);

    // The engine's state stays as the request left it.
    EXPECT_EQ(engine.workText, result);
    EXPECT_EQ(engine.markedText, markedText);
    // This runs before the branch on the rows, so it also holds for entries whose result is a
    // message.
    EXPECT_TRUE(engine.symbolOk);

    // The return matters: such a result may be a message, and the reading of the number at the end
    // of this test needs a number.
    if (c.rows.empty()) {
        EXPECT_FALSE(composition) << "result " << ::testing::PrintToString(result);
        return;
    }
    ASSERT_TRUE(composition) << "result " << ::testing::PrintToString(result);
    const std::vector<CompositionRow> rows = compositionRows(*composition, c.decimalSep);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].element, c.rows[i].symbol) << i;
        EXPECT_EQ(rows[i].atoms, c.rows[i].atoms) << i;
        EXPECT_EQ(rows[i].mass, c.rows[i].mass) << i;
        EXPECT_EQ(rows[i].percent, c.rows[i].percent) << i;
    }
    const double value = *readNumberText(result, c.decimalSep);
    // The result text is rounded to 15 digits while the total is a full double, so the two agree
    // only within a tolerance, which scales with the value.
    EXPECT_NEAR(composition->total, value, 1e-12 * value);
}

// Atoms follow the translated arithmetic, not the look of the entry. H2O-H2O subtracts only the
// second H2 and adds its O, which leaves H 2-2 = 0 and O 1+1 = 2. In H2SO4 the share of H is
// 2.01588/98.07948 = 2.0554 %. Each percent is rounded separately, so a column need not add up
// exactly: 2.0554 + 32.6939 + 65.2508 is 100.0001. Elements keep the order of their first
// appearance, and counts may be fractions, as in (NaCl)/2.
INSTANTIATE_TEST_SUITE_P(
    WithComposition, CompositionTest,
    ::testing::Values(
        CompositionCase{u"H2SO4",
                        {{u"H", u"2", u"2.01588", u"2.0554"},
                         {u"S", u"1", u"32.066", u"32.6939"},
                         {u"O", u"4", u"63.9976", u"65.2508"}}},
        CompositionCase{u"H2SO4",
                        {{u"H", u"2", u"2,01588", u"2,0554"},
                         {u"S", u"1", u"32,066", u"32,6939"},
                         {u"O", u"4", u"63,9976", u"65,2508"}},
                        u','},
        CompositionCase{
            u"Fe0.95O",
            {{u"Fe", u"0.95", u"53.05275", u"76.8300"}, {u"O", u"1", u"15.9994", u"23.1700"}}},
        CompositionCase{
            u"Fe0,95O",
            {{u"Fe", u"0,95", u"53,05275", u"76,8300"}, {u"O", u"1", u"15,9994", u"23,1700"}},
            u','},
        CompositionCase{
            u"2*(H2O)",
            {{u"H", u"4", u"4.03176", u"11.1898"}, {u"O", u"2", u"31.9988", u"88.8102"}}},
        CompositionCase{
            u"(NaCl)/2",
            {{u"Na", u"0.5", u"11.494885", u"39.3374"}, {u"Cl", u"0.5", u"17.72635", u"60.6626"}}},
        CompositionCase{
            u"(NaCl)/2",
            {{u"Na", u"0,5", u"11,494885", u"39,3374"}, {u"Cl", u"0,5", u"17,72635", u"60,6626"}},
            u','},
        CompositionCase{
            u"2^2*(H2O)",
            {{u"H", u"8", u"8.06352", u"11.1898"}, {u"O", u"4", u"63.9976", u"88.8102"}}},
        // Operators bind to the nearest element: Na + 2 Cl.
        CompositionCase{
            u"NaCl*2",
            {{u"Na", u"1", u"22.98977", u"24.4845"}, {u"Cl", u"2", u"70.9054", u"75.5155"}}},
        // H drops to 0 and is left out.
        CompositionCase{u"H2O-H2O", {{u"O", u"2", u"31.9988", u"100.0000"}}},
        // A constant that cancels exactly leaves the formula.
        CompositionCase{
            u"H2O+5-5",
            {{u"H", u"2", u"2.01588", u"11.1898"}, {u"O", u"1", u"15.9994", u"88.8102"}}},
        // A number before a formula is added: it has none, but a bracket product has.
        CompositionCase{u"(2+1)*(H2)", {{u"H", u"6", u"6.04764", u"100.0000"}}},
        CompositionCase{u"Ca(OH)2",
                        {{u"Ca", u"1", u"40.078", u"54.0917"},
                         {u"O", u"2", u"31.9988", u"43.1875"},
                         {u"H", u"2", u"2.01588", u"2.7208"}}},
        // Only O is multiplied: it drops out.
        CompositionCase{u"H2O*0", {{u"H", u"2", u"2.01588", u"100.0000"}}},
        CompositionCase{u"Es2", {{u"Es", u"2", u"504", u"100.0000"}}},
        CompositionCase{u"H*1.5E-3", {{u"H", u"0.0015", u"0.00151191", u"100.0000"}}},
        // O first appears in CuSO4: Cu, S, O, H.
        CompositionCase{u"CuSO4\u00B75H2O",
                        {{u"Cu", u"1", u"63.546", u"25.4504"},
                         {u"S", u"1", u"32.066", u"12.8425"},
                         {u"O", u"9", u"143.9946", u"57.6703"},
                         {u"H", u"10", u"10.0794", u"4.0368"}}},
        CompositionCase{u"CuSO4\u00B75H2O",
                        {{u"Cu", u"1", u"63.546", u"25.4513"},
                         {u"S", u"1", u"32.06", u"12.8406"},
                         {u"O", u"9", u"143.991", u"57.6709"},
                         {u"H", u"10", u"10.08", u"4.0372"}},
                        u'.',
                        AtomicWeights::Iupac2024},
        CompositionCase{u"H2SO4",
                        {{u"H", u"2", u"2,016", u"2,0556"},
                         {u"S", u"1", u"32,06", u"32,6903"},
                         {u"O", u"4", u"63,996", u"65,2541"}},
                        u',',
                        AtomicWeights::Iupac2024},
        // A number before a formula is its factor when formulas are units.
        CompositionCase{
            u"2H2O",
            {{u"H", u"4", u"4.03176", u"11.1898"}, {u"O", u"2", u"31.9988", u"88.8102"}},
            u'.',
            AtomicWeights::Classic,
            true},
        // A negation after "/" takes its whole operand; a double minus is a factor.
        CompositionCase{
            u"NaCl/-(-2)",
            {{u"Na", u"1", u"22.98977", u"56.4636"}, {u"Cl", u"0.5", u"17.72635", u"43.5364"}}},
        CompositionCase{
            u"H2O/--2",
            {{u"H", u"2", u"2.01588", u"20.1274"}, {u"O", u"0.5", u"7.9997", u"79.8726"}}},
        CompositionCase{u"H*log1000", {{u"H", u"3", u"3.02382", u"100.0000"}}}),
    RowName<&CompositionCase::entry>{});

// An entry without a composition.
CompositionCase none(std::u16string entry, char16_t decimalSep = u'.') {
    // The empty list of rows is what marks the case as having no composition. The weights and the
    // units setting keep their defaults.
    return {std::move(entry), {}, decimalSep};
}

// A composition needs a result that is a sum of elements, each with a positive count. H2O+5 leaves
// a constant over, ln(H2O) and (H2O)^2 are not sums of atoms, and 2/(NaCl) has the formula in the
// divisor. H2O-O2 gives O 1-2 = -1, and (H2O)*0 leaves no atoms at all.
INSTANTIATE_TEST_SUITE_P(
    WithoutComposition, CompositionTest,
    ::testing::Values(none(u"H2O+5"), none(u"ln(H2O)"), none(u"log(H2O)"),
                      none(u"H2O-O2"),  // O -1
                      none(u"2/(NaCl)"), none(u"2+3"), none(u"2+3", u','), none(u"1.5E-3"),
                      none(u""), none(u"-H"), none(u"(H2O)*(H2O)"), none(u"(H2O)^2"),
                      none(u"2^(H)"), none(u"(H2O)*0"),
                      // An "E" glued to a symbol or a ")" makes a mantissa of it.
                      none(u"HE5"), none(u"(H2O)E2"),
                      // Messages.
                      none(u"HCL"), none(u"(H2O"), none(u"H2O)"), none(u"H/0"), none(u"H/(1-1)"),
                      none(u"H2O*"), none(u"ln(0)*H"), none(u"H2O+"),
                      // A subtraction before a power: the power is a constant.
                      none(u"H2O-2^2"), none(u"2-H^2"), none(u"H2O/-ln(H)")),
    RowName<&CompositionCase::entry>{});

// Each element's share of one table row: one symbol and its count.
std::vector<std::pair<std::u16string, double>> countsOf(const std::string& formula) {
    // This small reader is independent of the engine, so it can serve as the expected value: "H2O"
    // gives H 2 and O 1. It knows only symbols and whole counts, without brackets or decimals, and
    // a symbol that occurs twice would give two entries. The formulas in the list must therefore
    // name each element once.
    std::vector<std::pair<std::u16string, double>> counts;
    std::size_t i = 0;
    while (i < formula.size()) {
        std::u16string symbol(1, static_cast<char16_t>(formula[i++]));
        // The casts to unsigned char are needed because the character functions are undefined for
        // negative values, which a plain char can hold.
        if (i < formula.size() && std::islower(static_cast<unsigned char>(formula[i]))) {
            symbol.push_back(static_cast<char16_t>(formula[i++]));
        }
        int count = 0;
        while (i < formula.size() && std::isdigit(static_cast<unsigned char>(formula[i]))) {
            count = count * 10 + (formula[i++] - '0');
        }
        // A count of 0 means that no digits followed the symbol, which stands for one atom.
        counts.emplace_back(symbol, count == 0 ? 1 : count);
    }
    return counts;
}

// Real compounds, with either table of atomic weights: the atoms are the
// formula's counts, and the percents add up to 100.
class CompositionOfRealCompoundsTest : public ::testing::TestWithParam<AtomicWeights> {};

TEST_P(CompositionOfRealCompoundsTest, AtomsMatchCountsAndPercentsAddUp) {
    const std::vector<testing::Compound> compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    ASSERT_FALSE(compounds.empty()) << QUORVANE_FORMULAS_TSV;
    // One engine serves the whole list, so each composition must come from the latest request and
    // not from anything left by an earlier compound.
    Engine engine;
    engine.atomicWeights = GetParam();
    int checked = 0;
    for (const testing::Compound& compound : compounds) {
        const std::string& formula = compound.formula;
        calculate(engine, std::u16string(formula.begin(), formula.end()));
        const std::optional<Composition> composition = compositionOfLatest(engine);
        ASSERT_TRUE(composition) << formula;
        const auto counts = countsOf(formula);
        ASSERT_EQ(composition->elements.size(), counts.size()) << formula;
        double percents = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            EXPECT_EQ(composition->elements[i].symbol, counts[i].first) << formula;
            // Exact comparison is fine here, since small whole numbers have an exact double.
            EXPECT_EQ(composition->elements[i].atoms, counts[i].second) << formula;
            percents += composition->elements[i].percent;
        }
        EXPECT_NEAR(percents, 100, 1e-9) << formula;
        const double value = *readNumberText(engine.workText, u'.');
        EXPECT_NEAR(composition->total, value, 1e-12 * value) << formula;
        ++checked;
    }
    EXPECT_EQ(checked, 3174);
}

INSTANTIATE_TEST_SUITE_P(BothTables, CompositionOfRealCompoundsTest,
                         ::testing::Values(AtomicWeights::Classic, AtomicWeights::Iupac2024),
                         [](const ::testing::TestParamInfo<AtomicWeights>& info) {
                             // GoogleTest builds the test names from this text, which may hold
                             // only letters, digits and underscores. Without it the two tables
                             // would appear as 0 and 1.
                             return info.param == AtomicWeights::Classic ? "Classic" : "Iupac2024";
                         });

// A plain formula's composition is read off in one scan; with "+0" after it the
// text is no longer plain and goes through the evaluator's arithmetic. Both
// must give the same composition, for real compounds and for nested brackets
// with counts.
TEST(CompositionOfPlainFormulasTest, OneScanGivesWhatTheArithmeticGives) {
    std::vector<std::u16string> texts;
    for (const testing::Compound& compound : testing::readCompounds(QUORVANE_FORMULAS_TSV)) {
        Engine engine;
        calculate(engine, std::u16string(compound.formula.begin(), compound.formula.end()));
        // This text still holds symbols instead of masses, which is the form that compositionOf
        // takes below.
        texts.push_back(engine.markedText);  // the first pass's text
    }
    // The fixed seed makes the texts repeat from run to run, though the distribution may give
    // other values with another standard library.
    std::mt19937 random(13);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    static const std::u16string kSymbols[] = {u"H", u"C", u"O", u"Na", u"Cl", u"Fe", u"D"};
    for (int i = 0; i < 3000; ++i) {
        std::u16string text;
        int open = 0;
        const int terms = 1 + below(8);
        // The variable "open" counts the brackets not yet closed. Brackets open only before a
        // symbol and close only after one, so none is empty and the text stays well formed, for
        // example "(H*2+(O)*3)*3".
        for (int t = 0; t < terms; ++t) {
            if (t > 0) text += u"+";
            while (below(3) == 0) {
                text += u"(";
                ++open;
            }
            // The argument must match the number of symbols in the array above, as below(7) gives
            // 0 to 6.
            text += kSymbols[below(7)];
            if (below(2) == 0) text += u"*" + std::u16string(1, u'1' + below(9));
            while (open > 0 && below(2) == 0) {
                // A closing bracket stands alone or takes a factor from 2 to 9. Brackets still
                // open after the last term are closed with the factor 3, so each text ends
                // balanced.
                text += below(2) == 0 ? u")" : u")*" + std::u16string(1, u'2' + below(8));
                --open;
            }
        }
        while (open-- > 0) text += u")*3";
        texts.push_back(text);
    }
    for (const std::u16string& text : texts) {
        Engine engine;
        engine.markedText = text;
        engine.translateFormulaCharByChar();  // the first pass again, then the masses
        engine.calculateText();
        const std::u16string result = engine.workText;
        for (const AtomicWeights table : {AtomicWeights::Classic, AtomicWeights::Iupac2024}) {
            Engine withTable;
            // The table has to be chosen before the translation, because that is where the masses
            // enter the text.
            withTable.atomicWeights = table;
            withTable.markedText = text;
            withTable.translateFormulaCharByChar();
            withTable.calculateText();
            // Both calls get the same result text, which is valid for the second one too because
            // "+0" does not change the value. Any difference must then come from the way the text
            // is read.
            const auto quick = compositionOf(text, withTable.workText, u'.', table);
            const auto general = compositionOf(text + u"+0", withTable.workText, u'.', table);
            ASSERT_EQ(quick.has_value(), general.has_value()) << ::testing::PrintToString(text);
            if (!quick) continue;
            ASSERT_EQ(quick->elements.size(), general->elements.size());
            for (std::size_t k = 0; k < quick->elements.size(); ++k) {
                EXPECT_EQ(quick->elements[k].symbol, general->elements[k].symbol);
                // Atoms and masses must be equal to the last bit, not just close, so the scan may
                // not round differently from the arithmetic.
                EXPECT_EQ(quick->elements[k].atoms, general->elements[k].atoms)
                    << ::testing::PrintToString(text);
                EXPECT_EQ(quick->elements[k].mass, general->elements[k].mass);
            }
            EXPECT_EQ(quick->total, general->total);
        }
        // Stopping at the first text that fails keeps one fault from printing thousands of similar
        // messages.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(PercentTextTest, FourDecimalsHalvesAwayFromZero) {
    struct Case {
        double percent;
        char16_t decimalSep;
        std::u16string text;
    };
    // 2.00005 has no exact double, yet it must round up like the decimal half it is written as.
    // 99.99995 carries through every digit to 100.0000, 12.34564 lies below the half and stays at
    // 12.3456, and a tiny share keeps its four zeros instead of turning into an exponent.
    const Case cases[] = {
        {2.00005, u'.', u"2.0001"}, {2.00005, u',', u"2,0001"},    {100, u'.', u"100.0000"},
        {0.00004, u'.', u"0.0000"}, {99.99995, u'.', u"100.0000"}, {12.34564, u'.', u"12.3456"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentText(c.percent, c.decimalSep), c.text) << c.percent;
    }
}

}  // namespace
}  // namespace quorvane
