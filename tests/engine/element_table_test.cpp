/*
 * Checks the element table's lookups by symbol, the masses it gives under the classic and the 2024
 * weights, and the engine calculations that rest on them. The expected values come from two
 * sources, a list written out here and a data file, which expectedElements joins by row so that
 * the tests can walk the table beside them. The later tests go through Engine instead: one looks
 * up single symbols, the other calculates a corpus of compounds and compares the results with
 * published molar masses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/elements/element_table.h"
#include "engine/numbers/number_text.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/formula_corpus.h"

namespace quorvane {
namespace {

TEST(ElementTableTest, AnswersSymbolsExactlyAndCaseSensitively) {
    struct Case {
        std::u16string symbol;
        std::u16string mass;  // empty: not in the table
    };
    // With no weights named, the lookup gives the classic masses, such as 1.00794 for H. E answers
    // with its own text because it is the exponent marker. "HE", "he" and "Hee" guard against a
    // lookup that folds case or settles for the prefix "He".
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

// Tries each capital letter alone and with each small letter, 26 + 26 * 26 = 702 candidates, so a
// symbol added to the table by mistake in either shape changes the count.
TEST(ElementTableTest, HoldsTheHundredAndNineElementsAndDeuterium) {
    int found = 0;
    for (char16_t a = u'A'; a <= u'Z'; ++a) {
        if (!atomicMassOf(std::u16string(1, a)).empty()) ++found;
        for (char16_t b = u'a'; b <= u'z'; ++b) {
            // The array has no terminating zero, so the view below must be given its length of 2.
            const char16_t symbol[] = {a, b};
            if (!atomicMassOf(std::u16string_view(symbol, 2)).empty()) ++found;
        }
    }
    EXPECT_EQ(found, 111);  // 109 elements, deuterium and the exponent marker
}

// The classic masses as the table has always given them, elements 1 to 109.
constexpr std::string_view kClassicMasses =
    "H 1.00794 He 4.002602 Li 6.941 Be 9.012182 B 10.811 C 12.0107 N 14.00674 O 15.9994 "
    "F 18.9984032 Ne 20.1797 Na 22.98977 Mg 24.305 Al 26.981538 Si 28.0855 P 30.973761 "
    "S 32.066 Cl 35.4527 Ar 39.948 K 39.0983 Ca 40.078 Sc 44.95591 Ti 47.867 V 50.9415 "
    "Cr 51.9961 Mn 54.938049 Fe 55.845 Co 58.9332 Ni 58.6934 Cu 63.546 Zn 65.39 Ga 69.723 "
    "Ge 72.61 As 74.9216 Se 78.96 Br 79.904 Kr 83.8 Rb 85.4678 Sr 87.62 Y 88.90585 Zr 91.224 "
    "Nb 92.90638 Mo 95.94 Tc 98 Ru 101.07 Rh 102.9055 Pd 106.42 Ag 107.8682 Cd 112.411 "
    "In 114.818 Sn 118.71 Sb 121.76 Te 127.6 I 126.90447 Xe 131.29 Cs 132.90545 Ba 137.327 "
    "La 138.9055 Ce 140.116 Pr 140.90765 Nd 144.24 Pm 145 Sm 150.36 Eu 151.964 Gd 157.25 "
    "Tb 158.92534 Dy 162.5 Ho 164.93032 Er 167.26 Tm 168.93421 Yb 173.04 Lu 174.967 "
    "Hf 178.49 Ta 180.9479 W 183.84 Re 186.207 Os 190.23 Ir 192.217 Pt 195.078 Au 196.96655 "
    "Hg 200.59 Tl 204.3833 Pb 207.2 Bi 208.98038 Po 209 At 210 Rn 222 Fr 223 Ra 226 Ac 227 "
    "Th 232.0381 Pa 231.03588 U 238.0289 Np 237 Pu 244 Am 243 Cm 247 Bk 247 Cf 251 Es 252 "
    "Fm 257 Md 258 No 259 Lr 262 Rf 261 Db 262 Sg 263 Bh 262 Hs 265 Mt 266";

// [2H] in IsoSpec 2.2.1's element tables.
constexpr std::u16string_view kDeuteriumMass = u"2.01410177819";

// The expected masses stay as text because the table's texts are compared digit for digit. An
// empty today means that the data file had no matching row.
struct SymbolMasses {
    std::string symbol;
    std::string classic;
    std::string today;
};

// Widens char by char, which is right only for ASCII; symbols and decimal numbers are.
std::u16string wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The 109 elements with the masses of both weights: the classic ones above and
// today's from the data file.
std::vector<SymbolMasses> expectedElements() {
    // The classic list fixes the order and the count, and the file only fills in today. A file
    // that can't be opened therefore still gives 109 elements, with today empty in each, and the
    // ASSERT_FALSE on today reports it.
    std::vector<SymbolMasses> elements;
    std::istringstream classic{std::string(kClassicMasses)};
    std::string symbol, mass;
    while (classic >> symbol >> mass) elements.push_back({symbol, mass, {}});
    std::ifstream in(QUORVANE_ATOMIC_WEIGHTS_TSV);
    std::string line;
    std::getline(in, line);  // header
    std::size_t row = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string z;
        // The first column is read only to step past it; symbol and mass are the second and third.
        std::getline(fields, z, '\t');
        std::getline(fields, symbol, '\t');
        std::getline(fields, mass, '\t');
        // Rows are matched by position and symbol together. The row number advances even on a
        // mismatch, so one wrong symbol costs only its own mass, while a missing or extra line
        // shifts the rows after it and leaves their masses empty.
        if (row < elements.size() && elements[row].symbol == symbol) elements[row].today = mass;
        ++row;
    }
    return elements;
}

TEST(ElementTableTest, OneTableHoldsEverySymbolOnceDeuteriumAsARow) {
    const std::vector<SymbolMasses> elements = expectedElements();
    ASSERT_EQ(elements.size(), 109u);
    const std::span<const ElementRow> rows = elementTable();
    ASSERT_EQ(rows.size(), 111u);  // the elements, D and the exponent marker
    std::set<std::u16string_view> symbols;
    // insert gives false for a symbol already seen. Comparing addresses, not contents, shows that
    // the lookup answers with the very row of this table and not with a copy or a second table.
    for (const ElementRow& row : rows) {
        EXPECT_TRUE(symbols.insert(row.symbol).second)
            << "twice: " << ::testing::PrintToString(row.symbol);
        EXPECT_EQ(elementRowOf(row.symbol), &row) << ::testing::PrintToString(row.symbol);
    }
    // The order is part of what is checked: the row index is the atomic number less one, so H is
    // row 0 and Mt row 108. D and the exponent marker must follow at 109 and 110.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(rows[i].symbol, wide(elements[i].symbol)) << "row " << i;
        EXPECT_FALSE(rows[i].isIsotope()) << elements[i].symbol;
    }
    EXPECT_EQ(rows[109].symbol, u"D");
    EXPECT_EQ(rows[109].isotopeElement, u"H");
    EXPECT_EQ(rows[109].isotopeMassNumber, 2);
    EXPECT_EQ(rows[110].symbol, u"E");
}

TEST(ElementTableTest, OneTableGivesBothWeightsMassesAsBefore) {
    const std::vector<SymbolMasses> elements = expectedElements();
    ASSERT_EQ(elements.size(), 109u);
    for (const SymbolMasses& element : elements) {
        ASSERT_FALSE(element.today.empty())
            << element.symbol << " in " << QUORVANE_ATOMIC_WEIGHTS_TSV;
        const std::u16string symbol = wide(element.symbol);
        EXPECT_EQ(std::u16string(atomicMassOf(symbol, AtomicWeights::Classic)),
                  wide(element.classic))
            << element.symbol;
        EXPECT_EQ(std::u16string(atomicMassOf(symbol, AtomicWeights::Iupac2024)),
                  wide(element.today))
            << element.symbol;
        // The numeric values are compared without tolerance: each must be the same double that its
        // text reads as.
        EXPECT_EQ(atomicMassValueOf(symbol, AtomicWeights::Classic), std::stod(element.classic))
            << element.symbol;
        EXPECT_EQ(atomicMassValueOf(symbol, AtomicWeights::Iupac2024), std::stod(element.today))
            << element.symbol;
    }
    // D is a single isotope, so its mass doesn't depend on the weights chosen. E has a text but no
    // numeric value, which keeps the marker from being counted as a mass.
    for (const AtomicWeights weights : {AtomicWeights::Classic, AtomicWeights::Iupac2024}) {
        EXPECT_EQ(atomicMassOf(u"D", weights), kDeuteriumMass);
        EXPECT_EQ(atomicMassValueOf(u"D", weights), 2.01410177819);
        EXPECT_EQ(atomicMassOf(u"E", weights), u"E");
        EXPECT_EQ(atomicMassValueOf(u"E", weights), std::nullopt);
    }
}

// What the notes and the labels ask of the table: does it hold a symbol, and
// is that symbol an element.
TEST(ElementTableTest, TellsWhichSymbolsItHoldsAndWhichAreElements) {
    // held and element differ only for D and E, which are in the table without being elements.
    struct Case {
        std::u16string symbol;
        bool held;
        bool element;
    };
    const Case cases[] = {
        {u"H", true, true},     {u"He", true, true},     {u"Mt", true, true},
        {u"Es", true, true},    {u"D", true, false},     {u"E", true, false},
        {u"T", false, false},   {u"Xo", false, false},   {u"HE", false, false},
        {u"he", false, false},  {u"h", false, false},    {u"", false, false},
        {u"Hee", false, false}, {u"[2H]", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elementTableHolds(c.symbol), c.held) << ::testing::PrintToString(c.symbol);
        EXPECT_EQ(isElementSymbol(c.symbol), c.element) << ::testing::PrintToString(c.symbol);
        EXPECT_EQ(elementRowOf(c.symbol) != nullptr, c.held) << ::testing::PrintToString(c.symbol);
    }
}

// The order of the lookups matters: Q comes after O so that there is an earlier mass to keep, and
// Pm then shows that a failed lookup doesn't hinder the next one.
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
    // One engine and one history serve the whole corpus, so a formula must not be affected by
    // those calculated before it. The newest pair, at the back, holds the current result.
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
        // The tolerance is relative, 0.05 percent: for a molar mass of 18.015 it allows about
        // 0.009 either way.
        EXPECT_NEAR(*mass, expected, expected * 5e-4) << formula;
        ++checked;
    }
    // The count is tied to the corpus and must be changed with it; it catches a file that was read
    // only in part.
    EXPECT_EQ(checked, 3174);
}

}  // namespace
}  // namespace quorvane
