#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/element_table.h"
#include "engine/engine.h"
#include "engine/number_text.h"
#include "recording_entry.h"
#include "support/formula_corpus.h"

namespace quorvane {
namespace {

TEST(ElementTableTest, AnswersSymbolsExactlyAndCaseSensitively) {
    struct Case {
        std::u16string symbol;
        std::u16string mass;  // empty: not in the table
    };
    const Case cases[] = {
        {u"H", u"1.00794"},  {u"Kr", u"83.8"},     {u"Tc", u"98"},  {u"Bh", u"262"},
        {u"Mt", u"266"},     {u"E", u"E"},         {u"Es", u"252"}, {u"Er", u"167.26"},
        {u"Eu", u"151.964"}, {u"He", u"4.002602"}, {u"Cm", u"247"}, {u"Bk", u"247"},
        {u"Q", u""},         {u"J", u""},          {u"L", u""},     {u"Xo", u""},
        {u"HE", u""},        {u"he", u""},         {u"", u""},      {u"Hee", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::u16string(atomicMassOf(c.symbol)), c.mass)
            << ::testing::PrintToString(c.symbol);
    }
}

TEST(ElementTableTest, HoldsTheHundredAndNineElementsAndDeuterium) {
    int found = 0;
    for (char16_t a = u'A'; a <= u'Z'; ++a) {
        if (!atomicMassOf(std::u16string(1, a)).empty()) ++found;
        for (char16_t b = u'a'; b <= u'z'; ++b) {
            const char16_t symbol[] = {a, b};
            if (!atomicMassOf(std::u16string_view(symbol, 2)).empty()) ++found;
        }
    }
    EXPECT_EQ(found, 111);  // 109 elements, deuterium and the exponent marker
}

TEST(ElementTableTest, LookupWritesMassOrMessage) {
    Engine engine(u',');
    engine.symbolText = u"O";
    engine.findAtomicMass();
    EXPECT_EQ(engine.massText, u"15,9994");
    EXPECT_TRUE(engine.symbolOk);
    engine.symbolText = u"Q";
    engine.findAtomicMass();
    EXPECT_FALSE(engine.symbolOk);
    EXPECT_EQ(engine.workText, u"Q isn't chemical symbol!");
    EXPECT_EQ(engine.massText, u"15,9994");  // the previous mass stays
    engine.symbolText = u"Pm";
    engine.findAtomicMass();
    EXPECT_EQ(engine.massText, u"145");
}

// Real compounds against their published molar masses.
TEST(ElementTableTest, RealCompoundsMatchPublishedMolarMasses) {
    const std::vector<testing::Compound> compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    ASSERT_FALSE(compounds.empty()) << QUORVANE_FORMULAS_TSV;
    Engine engine;
    testing::RecordingHistory history;
    int checked = 0;
    for (const testing::Compound& compound : compounds) {
        const std::string& formula = compound.formula;
        testing::RecordingEntry entry(std::u16string(formula.begin(), formula.end()));
        engine.request(entry, testing::showUnchanged, history);
        const auto mass = readNumberText(history.pairs.back().second, u'.');
        ASSERT_TRUE(mass) << formula << " gave "
                          << ::testing::PrintToString(history.pairs.back().second);
        const double expected = compound.molarMass;
        EXPECT_NEAR(*mass, expected, expected * 5e-4) << formula;
        ++checked;
    }
    EXPECT_EQ(checked, 3174);
}

}  // namespace
}  // namespace quorvane
