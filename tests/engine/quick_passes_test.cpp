// The one-scan normalizer and translator against the rules character by
// character: every slot the passes write must end the same either way, and
// the quick ones must take the common entries, or they would be no use.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "engine/passes/chemist_notation.h"
#include "engine/passes/engine.h"
#include "support/formula_corpus.h"

namespace quorvane {
namespace {

// The slots a pass may leave behind.
struct Slots {
    std::u16string workText, passText, markedText, symbolText, massText;
    bool symbolOk;
    int charge;

    explicit Slots(const Engine& e)
        : workText(e.workText),
          passText(e.passText),
          markedText(e.markedText),
          symbolText(e.symbolText),
          massText(e.massText),
          symbolOk(e.symbolOk),
          charge(e.charge) {}
    bool operator==(const Slots&) const = default;
};

void PrintTo(const Slots& s, std::ostream* os) {
    *os << "work " << ::testing::PrintToString(s.workText) << ", pass "
        << ::testing::PrintToString(s.passText) << ", marked "
        << ::testing::PrintToString(s.markedText) << ", symbol "
        << ::testing::PrintToString(s.symbolText) << ", mass "
        << ::testing::PrintToString(s.massText) << ", ok " << s.symbolOk << ", charge " << s.charge;
}

// Two engines in the same state, as a request leaves them after an earlier one.
void prepare(Engine& engine, const std::u16string& text, int charge = 0) {
    engine.charge = charge;
    engine.workText = text;
    engine.markedText = text;
    engine.passText = u"earlier";
    engine.symbolText = u"Xe";
    engine.massText = u"131.29";
}

// Runs normalizeEntry both ways on `entry`; returns whether the quick way took it.
bool expectSameNormalization(const std::u16string& entry, char16_t decimalSep = u'.') {
    // A charge left by an earlier entry, which normalizing must set afresh.
    Engine both(decimalSep), rules(decimalSep);
    prepare(both, entry, 2);
    prepare(rules, entry, 2);
    Engine probe(decimalSep);
    prepare(probe, entry, 2);
    const bool taken = probe.normalizeEntryQuickly();
    both.normalizeEntry();
    rules.normalizeEntryCharByChar();
    EXPECT_EQ(Slots(both), Slots(rules)) << "entry " << ::testing::PrintToString(entry);
    if (!taken) {
        Engine untouched(decimalSep);
        prepare(untouched, entry, 2);
        EXPECT_EQ(Slots(probe), Slots(untouched)) << "declined, yet changed";
    }
    return taken;
}

// Runs translateFormula both ways on `marked`; returns whether the quick way took it.
bool expectSameTranslation(const std::u16string& marked, char16_t decimalSep = u'.',
                           AtomicWeights weights = AtomicWeights::Classic, int charge = 0) {
    Engine both(decimalSep), rules(decimalSep), probe(decimalSep);
    for (Engine* e : {&both, &rules, &probe}) {
        prepare(*e, marked, charge);
        e->atomicWeights = weights;
    }
    const bool taken = probe.translateFormulaQuickly();
    both.translateFormula();
    rules.translateFormulaCharByChar();
    EXPECT_EQ(Slots(both), Slots(rules)) << "marked " << ::testing::PrintToString(marked);
    return taken;
}

struct PassCase {
    std::u16string text;
    bool taken;
    char16_t decimalSep = u'.';
    int charge = 0;  // the normalizer's, for a translation
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class QuickNormalizationTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(QuickNormalizationTest, LeavesWhatTheRulesLeave) {
    EXPECT_EQ(expectSameNormalization(GetParam().text, GetParam().decimalSep), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, QuickNormalizationTest,
    ::testing::Values(
        PassCase{u"H2SO4", true}, PassCase{u"Ca(OH)2", true}, PassCase{u"Mg3(PO4)2", true},
        PassCase{u"2H2O", true}, PassCase{u"2*(H2O)+NaCl/2^3", true}, PassCase{u"1.5*2", true},
        PassCase{u"1,5*2", true, u','}, PassCase{u"(2)3", true}, PassCase{u"HCL", true},
        PassCase{u"Es2", true}, PassCase{u"1.5E3", true}, PassCase{u"", true},
        // Texts the rules change.
        PassCase{u"h2o", false}, PassCase{u"nacl", false}, PassCase{u"2h", false},
        PassCase{u"(h)", false}, PassCase{u"Hcl", false}, PassCase{u"H2so4", false},
        PassCase{u"ln2", false}, PassCase{u"Cln2", false}, PassCase{u"Clo4", false},
        PassCase{u"5--3", false}, PassCase{u"O-H", false}, PassCase{u"2**3", false},
        PassCase{u"2()", false}, PassCase{u"+5", false}, PassCase{u"2*+3", false},
        PassCase{u"(+5)", false}, PassCase{u"1E+5", false}, PassCase{u"1e5", false},
        PassCase{u"1,5*2", false}, PassCase{u"1.5*2", false, u','}, PassCase{u"[2+3]", false},
        PassCase{u"2 + 3", false}, PassCase{u"NaCl$", false}, PassCase{u"2<3", false},
        PassCase{u"H\u00B72O", false},
        // Deuterium is a symbol like any other; labels and charges are the rules'.
        PassCase{u"D2O", true}, PassCase{u"CDCl3", true}, PassCase{u"[13C]O2", false},
        PassCase{u"C[2H]3", false}, PassCase{u"NH4^+", false}, PassCase{u"NH4^2+", false},
        PassCase{u"SO4^2-", false}, PassCase{u"[SO4]2-", false}, PassCase{u"(NH4)+", false},
        PassCase{u"H2O+", false}, PassCase{u"Fe^3+", false}));

class QuickTranslationTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(QuickTranslationTest, LeavesWhatTheRulesLeave) {
    EXPECT_EQ(expectSameTranslation(GetParam().text, GetParam().decimalSep, AtomicWeights::Classic,
                                    GetParam().charge),
              GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    MarkedTexts, QuickTranslationTest,
    ::testing::Values(PassCase{u"H2SO4", true}, PassCase{u"Ca(OH)2", true},
                      PassCase{u"Mg3(PO4)2", true}, PassCase{u"2(H2O)", true},
                      PassCase{u"2H2O", true}, PassCase{u"Es2", true},
                      PassCase{u"K4(Fe(CN)6)", true}, PassCase{u"((H))", true},
                      PassCase{u"(H)(O)2", true}, PassCase{u"H2SO4", true, u','},
                      PassCase{u"Tc2", true, u','}, PassCase{u"C12H22O11", true},
                      PassCase{u"FFFFFFFFFFFFFFFFFFFFFFFF", true}, PassCase{u"H02", true},
                      // Symbols the table does not hold: the rules stop there, either way.
                      PassCase{u"HCL", false}, PassCase{u"Xo2", false}, PassCase{u"H2Xo", false},
                      // Other shapes.
                      PassCase{u"", false}, PassCase{u"2", false}, PassCase{u"(2)3", false},
                      PassCase{u"E", false}, PassCase{u"H2E3", false}, PassCase{u"HE", false},
                      PassCase{u"1.5E-3", false}, PassCase{u"H*2", false}, PassCase{u"O-H", false},
                      PassCase{u"1*<2", false}, PassCase{u"(a)", false}, PassCase{u"a", false},
                      PassCase{u"H2.5", false}, PassCase{u"H)2(", true}, PassCase{u"D2O", true},
                      PassCase{u"CDCl3", true, u','}, PassCase{u"D", true},
                      PassCase{u"[13C]O2", false}, PassCase{u"C[2H]3OD", false},
                      PassCase{u"[14C]", false}, PassCase{u"[13C", false}, PassCase{u"13C]", false},
                      // The formula of a charged entry: its term is the rules'.
                      PassCase{u"NH4", false, u'.', 1}, PassCase{u"(SO4)", false, u',', -2}));

TEST(QuickTranslationTest, AfterAnUnrecognisedSymbolTheNextTranslationStartsAfresh) {
    Engine engine;
    engine.markedText = u"HXo";
    engine.translateFormula();
    EXPECT_FALSE(engine.symbolOk);
    EXPECT_EQ(engine.workText, u"Xo isn't chemical symbol!");
    // A translation that begins with a failed lookup pending goes by the rules.
    engine.markedText = u"H2O";
    EXPECT_FALSE(engine.translateFormulaQuickly());
    engine.symbolOk = true;
    EXPECT_TRUE(engine.translateFormulaQuickly());
    EXPECT_EQ(engine.workText, u"1.00794*2+15.9994");
}

// Every compound of the corpus as typed, in lower case and combined.
TEST(QuickPassesTest, TakeEveryFormulaOfTheCorpusAndLeaveWhatTheRulesLeave) {
    const std::vector<testing::Compound> compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    ASSERT_FALSE(compounds.empty()) << QUORVANE_FORMULAS_TSV;
    int checked = 0;
    for (const testing::Compound& compound : compounds) {
        const std::string& formula = compound.formula;
        const std::u16string f(formula.begin(), formula.end());
        EXPECT_TRUE(expectSameNormalization(f)) << formula;
        EXPECT_TRUE(expectSameTranslation(f)) << formula;
        EXPECT_TRUE(expectSameTranslation(f, u',')) << formula;
        EXPECT_TRUE(expectSameTranslation(f, u'.', AtomicWeights::Iupac2024)) << formula;
        std::u16string lower = f;
        for (char16_t& c : lower) c = (c >= u'A' && c <= u'Z') ? c + 32 : c;
        expectSameNormalization(lower);
        for (const std::u16string& entry : {u"2*(" + f + u")", u"(" + f + u")/4", f + u"+5H2O"}) {
            expectSameNormalization(entry);
            Engine engine;
            engine.workText = entry;
            engine.normalizeEntry();
            expectSameTranslation(engine.markedText);
        }
        ++checked;
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(checked, 3174);
}

// The passes of a request, each the quick way where it applies or by the rules
// alone, with the chemist's notation rewritten in between as the request does.
Slots requestPasses(const std::u16string& entry, bool quickly, bool formulasAsUnits,
                    AtomicWeights weights) {
    Engine engine;
    engine.formulasAsUnits = formulasAsUnits;
    engine.atomicWeights = weights;
    engine.workText = entry;
    quickly ? engine.normalizeEntry() : engine.normalizeEntryCharByChar();
    if (engine.formulasAsUnits || hasHydrateDot(engine.markedText)) engine.rewriteChemistNotation();
    quickly ? engine.translateFormula() : engine.translateFormulaCharByChar();
    quickly ? engine.calculateText() : engine.calculateTextStepByStep();
    return Slots(engine);
}

// Both settings that change what a formula gives, on every compound combined
// the ways chemists write it.
TEST(QuickPassesTest, LeaveWhatTheRulesLeaveWithFormulasAsUnitsAndEitherTable) {
    const std::vector<testing::Compound> compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    ASSERT_FALSE(compounds.empty()) << QUORVANE_FORMULAS_TSV;
    int checked = 0;
    for (const testing::Compound& compound : compounds) {
        if (checked >= 600) break;
        const std::string& formula = compound.formula;
        const std::u16string f(formula.begin(), formula.end());
        for (const std::u16string& entry :
             {f, u"2" + f, u"2*" + f, f + u"*2", f + u"/4", f + u"\u00B75H2O", u"(" + f + u")2",
              f + u"^+", u"[" + f + u"]2-", u"(" + f + u"\u00B75H2O)^3+", u"[13C]" + f + u"D",
              u"2" + f + u"^2+"}) {
            for (const bool units : {false, true}) {
                for (const AtomicWeights weights :
                     {AtomicWeights::Classic, AtomicWeights::Iupac2024}) {
                    EXPECT_EQ(requestPasses(entry, true, units, weights),
                              requestPasses(entry, false, units, weights))
                        << ::testing::PrintToString(entry) << (units ? " as units" : "");
                }
            }
        }
        ++checked;
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(checked, 600);
}

// Entries of formula pieces, labels and charges, the shapes decision 17 adds.
TEST(QuickPassesTest, LeaveWhatTheRulesLeaveOnLabelsAndCharges) {
    static const std::u16string kPieces[] = {
        u"H",      u"C",     u"O",      u"N", u"D", u"Cl",    u"2",    u"3",
        u"12",     u"(",     u")",      u"[", u"]", u"[13C]", u"[2H]", u"[14C]",
        u"[37cl]", u"[13c]", u"\u00B7", u"+", u"*", u"^",     u"-",    u" "};
    static const std::u16string kEndings[] = {u"",  u"^+", u"^2-", u"2-",  u"]3+",    u"+",
                                              u"-", u"]+", u"^+ ", u"^0+", u"^12345+"};
    std::mt19937 random(17);
    auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    int charged = 0;
    constexpr int kEntries = 20000;
    for (int i = 0; i < kEntries; ++i) {
        std::u16string entry = below(3) == 0 ? u"[" : u"";
        const std::size_t length = 1 + below(6);
        // Mostly symbols, counts and labels, so that many entries are one formula.
        const std::size_t pieces = below(2) == 0 ? 18 : std::size(kPieces);
        for (std::size_t k = 0; k < length; ++k) entry += kPieces[below(pieces)];
        entry += kEndings[below(std::size(kEndings))];
        for (const bool units : {false, true}) {
            EXPECT_EQ(requestPasses(entry, true, units, AtomicWeights::Classic),
                      requestPasses(entry, false, units, AtomicWeights::Classic))
                << ::testing::PrintToString(entry) << (units ? " as units" : "");
        }
        expectSameNormalization(entry, u',');
        Engine engine;
        engine.workText = entry;
        engine.normalizeEntry();
        if (engine.charge != 0) ++charged;
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(charged, kEntries / 20);  // the charges are reached
}

TEST(QuickPassesTest, LeaveWhatTheRulesLeaveOnRandomEntries) {
    static constexpr char16_t kAlphabet[] = u"HCONSPaclgnoesu2345()()+*/^-.,E [1D]";
    std::mt19937 random(14);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int normalized = 0, translated = 0;
    constexpr int kEntries = 40000;
    for (int i = 0; i < kEntries; ++i) {
        std::u16string entry;
        const int length = 1 + below(10);
        // Mostly symbols and counts, so that many entries are of the common shape.
        const int alphabet = below(2) == 0 ? 18 : static_cast<int>(std::size(kAlphabet)) - 1;
        for (int k = 0; k < length; ++k) entry.push_back(kAlphabet[below(alphabet)]);
        if (expectSameNormalization(entry)) ++normalized;
        if (expectSameTranslation(entry)) ++translated;
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(normalized, kEntries / 20);
    EXPECT_GT(translated, kEntries / 20);
}

}  // namespace
}  // namespace quorvane
