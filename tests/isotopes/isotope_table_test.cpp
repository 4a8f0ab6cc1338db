// The engine's isotope table is IsoSpec's: every isotope of every element, with
// the same mass and abundance to the last bit.
#include <IsoSpec++/platform.h>
// platform.h first: it defines the export macro element_tables.h uses.
#include <IsoSpec++/element_tables.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/elements/element_table.h"
#include "engine/elements/isotope_table.h"
#include "engine/numbers/number_text.h"

namespace quorvane {
namespace {

// Widens each char by itself, which is right for ASCII symbols only.
std::u16string wide(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Works in both directions: looking up each IsoSpec entry shows that none is missing from the
// engine's table, and the equal totals at the end show that the table holds no others.
TEST(IsotopeTableTest, HoldsEveryIsotopeOfIsoSpecsTables) {
    std::size_t isotopes = 0;
    for (std::size_t i = 0; i < IsoSpec::isospec_number_of_isotopic_entries; ++i) {
        const int atomicNumber = IsoSpec::elem_table_atomicNo[i];
        // The electron, the missing electron and the proton are IsoSpec's own.
        if (IsoSpec::elem_table_ID[i] != atomicNumber) continue;
        const std::u16string symbol = wide(IsoSpec::elem_table_symbol[i]);
        const int massNumber = static_cast<int>(IsoSpec::elem_table_massNo[i]);
        const Isotope* isotope = isotopeOf(symbol, massNumber);
        // Stops the test on a missing isotope, because the next lines dereference the pointer.
        ASSERT_NE(isotope, nullptr) << IsoSpec::elem_table_symbol[i] << massNumber;
        EXPECT_EQ(isotope->atomicNumber, atomicNumber);
        // Compared with plain equality on purpose: a tolerance would hide a digit lost when the
        // table was written.
        EXPECT_EQ(isotope->mass, IsoSpec::elem_table_mass[i]);
        EXPECT_EQ(isotope->abundance, IsoSpec::elem_table_probability[i]);
        // The text a label writes reads back as the mass exactly.
        EXPECT_EQ(readNumberText(isotope->massText, u'.'), isotope->mass);
        ++isotopes;
    }
    std::size_t held = 0;
    for (const ElementIsotopes& element : isotopeTable()) held += element.isotopes.size();
    EXPECT_EQ(held, isotopes);
    EXPECT_EQ(isotopeTable().size(), 84u);
}

TEST(IsotopeTableTest, ElementsInOrderLightestIsotopeFirst) {
    int atomicNumber = 0;
    for (const ElementIsotopes& element : isotopeTable()) {
        // Strictly greater rules out an element listed twice but allows gaps, as between 42 and
        // 44, where Tc has no isotopes.
        EXPECT_GT(element.atomicNumber, atomicNumber)
            << std::string(element.symbol.begin(), element.symbol.end());
        atomicNumber = element.atomicNumber;
        for (std::size_t k = 1; k < element.isotopes.size(); ++k) {
            // Ascending order is a rule other code leans on: the test helpers take the first and
            // last isotope as the lightest and heaviest.
            EXPECT_LT(element.isotopes[k - 1].massNumber, element.isotopes[k].massNumber);
        }
        for (const Isotope& isotope : element.isotopes) {
            EXPECT_LE(isotope.abundance, element.mostAbundant().abundance);
        }
        // Compares addresses, so the lookup must return the table's own entry and not a copy or
        // another element with equal values.
        EXPECT_EQ(isotopesOf(element.symbol), &element);
    }
}

TEST(IsotopeTableTest, NamesAndLookups) {
    EXPECT_EQ(kIsotopeTableName, u"IsoSpec 2.2.1 isotope table");
    EXPECT_EQ(isotopeOf(u"C", 13)->massText, u"13.0033548352");
    EXPECT_EQ(isotopeOf(u"C", 12)->massText, u"12");
    EXPECT_EQ(isotopeOf(u"H", 2)->massText, u"2.01410177819");
    // Neither 56 for iron nor 120 for tin is the lightest or heaviest isotope, so taking either
    // end of the list would fail.
    EXPECT_EQ(isotopesOf(u"Fe")->mostAbundant().massNumber, 56);
    EXPECT_EQ(isotopesOf(u"Sn")->mostAbundant().massNumber, 120);
    // D has an atomic mass, the same under both sets of weights and equal to that of hydrogen-2
    // above, yet it has no isotope entry of its own, as checked further down.
    EXPECT_EQ(atomicMassOf(u"D", AtomicWeights::Classic), u"2.01410177819");
    EXPECT_EQ(atomicMassOf(u"D", AtomicWeights::Iupac2024), u"2.01410177819");
    // The first four are real but radioactive nuclides that the table doesn't hold; Xo is no
    // element. Both kinds give null.
    for (const auto& [symbol, massNumber] :
         {std::pair{u"C", 14}, {u"H", 3}, {u"F", 18}, {u"O", 15}, {u"Xo", 1}}) {
        EXPECT_EQ(isotopeOf(symbol, massNumber), nullptr);
    }
    EXPECT_EQ(isotopesOf(u"D"), nullptr);
    EXPECT_EQ(isotopesOf(u"E"), nullptr);
    EXPECT_EQ(isotopesOf(u""), nullptr);
    // Lookup is case-sensitive: chlorine is found as «Cl» only.
    EXPECT_EQ(isotopesOf(u"cl"), nullptr);
}

// IsoSpec has no isotopes for 25 of the element table's 109 elements.
TEST(IsotopeTableTest, TwentyFiveElementsWithoutIsotopes) {
    const std::u16string without[] = {u"Tc", u"Pm", u"Po", u"At", u"Rn", u"Fr", u"Ra", u"Ac", u"Np",
                                      u"Pu", u"Am", u"Cm", u"Bk", u"Cf", u"Es", u"Fm", u"Md", u"No",
                                      u"Lr", u"Rf", u"Db", u"Sg", u"Bh", u"Hs", u"Mt"};
    for (const std::u16string& symbol : without) {
        // These elements still have an atomic mass, so an ordinary molar mass can exist where an
        // isotopic one can't.
        EXPECT_FALSE(atomicMassOf(symbol).empty());
        EXPECT_EQ(isotopesOf(symbol), nullptr) << std::string(symbol.begin(), symbol.end());
    }
    for (const ElementIsotopes& element : isotopeTable()) {
        EXPECT_FALSE(atomicMassOf(element.symbol).empty());
    }
    // 84 + 25 = 109: the two groups share no element, since the lookups above returned null for
    // the second.
    EXPECT_EQ(isotopeTable().size() + std::size(without), 109u);
}

}  // namespace
}  // namespace quorvane
