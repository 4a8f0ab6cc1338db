// Every compound of the corpus: its monoisotopic mass is the sum of its atoms'
// most abundant isotopes, taken here from IsoSpec's own tables, and its ion
// «[F]+» weighs one electron less.
#include <IsoSpec++/platform.h>
// platform.h first: it defines the export macro element_tables.h uses.
#include <IsoSpec++/element_tables.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "engine/chemistry/exact_mass.h"
#include "engine/chemistry/isotopic_formula.h"
#include "engine/elements/isotope_table.h"
#include "engine/numbers/number_text.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/formula_corpus.h"

namespace quorvane {
namespace {

// The mass of each element's most probable isotope, read off IsoSpec's arrays.
std::map<std::string, double> mostAbundantMasses() {
    // A new entry starts at abundance 0, so the first isotope with a positive probability replaces
    // it.
    std::map<std::string, std::pair<double, double>> best;  // symbol: abundance, mass
    for (std::size_t i = 0; i < IsoSpec::isospec_number_of_isotopic_entries; ++i) {
        // IsoSpec's arrays also hold particles such as the electron, whose ID differs from the
        // atomic number; they must not compete with an element's isotopes.
        if (IsoSpec::elem_table_ID[i] != IsoSpec::elem_table_atomicNo[i]) continue;
        auto& entry = best[IsoSpec::elem_table_symbol[i]];
        if (IsoSpec::elem_table_probability[i] > entry.first) {
            entry = {IsoSpec::elem_table_probability[i], IsoSpec::elem_table_mass[i]};
        }
    }
    std::map<std::string, double> masses;
    for (const auto& [symbol, entry] : best) masses[symbol] = entry.second;
    return masses;
}

// A corpus formula's atoms: symbols and counts, no brackets in the corpus.
std::map<std::string, int> countsOf(const std::string& formula) {
    std::map<std::string, int> counts;
    std::size_t i = 0;
    while (i < formula.size()) {
        std::string symbol(1, formula[i++]);
        if (i < formula.size() && std::islower(static_cast<unsigned char>(formula[i]))) {
            symbol.push_back(formula[i++]);
        }
        int count = 0;
        while (i < formula.size() && std::isdigit(static_cast<unsigned char>(formula[i]))) {
            count = count * 10 + (formula[i++] - '0');
        }
        // Adding up handles a symbol that occurs more than once: CH3COOH gives C 2, H 4 and O 2. A
        // count that isn't written reads as 0 and stands for 1.
        counts[symbol] += count == 0 ? 1 : count;
    }
    return counts;
}

// The number the engine shows and the composition behind it, kept together because the test checks
// the electron's mass in both.
struct Calculated {
    double result;
    IsotopicFormula formula;
};

// Enters the text as a user would and reads the engine straight after the request, so the
// calculation must be finished when request returns. An entry without a composition is recorded as
// a failure with its text, and an empty formula stands in for it.
Calculated calculate(Engine& engine, const std::string& entry) {
    testing::RecordingEntry field(std::u16string(entry.begin(), entry.end()));
    testing::RecordingHistory history;
    engine.request(field, testing::showUnchanged, history);
    const auto formula = isotopicFormulaOfLatest(engine);
    EXPECT_TRUE(formula) << entry;
    return {*readNumberText(engine.workText, u'.'), formula.value_or(IsotopicFormula{})};
}

TEST(ExactMassCorpusTest, MonoisotopicMassesAndChargedForms) {
    const std::vector<testing::Compound> compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    // Pins the size of the corpus, so that a truncated file can't pass with fewer compounds.
    ASSERT_EQ(compounds.size(), 3174u) << QUORVANE_FORMULAS_TSV;
    const std::map<std::string, double> isotopeMass = mostAbundantMasses();
    Engine engine;
    int checked = 0;
    for (const testing::Compound& compound : compounds) {
        const std::map<std::string, int> counts = countsOf(compound.formula);
        double expected = 0;
        bool allHaveIsotopes = true;
        for (const auto& [symbol, count] : counts) {
            const auto mass = isotopeMass.find(symbol);
            if (mass == isotopeMass.end()) {
                // One element without isotopes leaves the whole compound without a mass; the
                // partial sum in `expected` is then not used.
                allHaveIsotopes = false;
                break;
            }
            expected += count * mass->second;
        }
        const Calculated neutral = calculate(engine, compound.formula);
        const std::optional<double> mono = monoisotopicMass(neutral.formula);
        if (!allHaveIsotopes) {
            // The engine must give no mass at all here, not the sum of the atoms it does know.
            EXPECT_FALSE(mono) << compound.formula;
            continue;
        }
        ASSERT_TRUE(mono) << compound.formula;
        // The tolerance is relative: at mass 500 it allows 5e-7.
        EXPECT_NEAR(*mono, expected, 1e-9 * expected) << compound.formula;

        const Calculated ion = calculate(engine, "[" + compound.formula + "]+");
        EXPECT_EQ(ion.formula.charge, 1) << compound.formula;
        EXPECT_EQ(ion.formula.atoms.size(), neutral.formula.atoms.size()) << compound.formula;
        // The result carries 15 digits; the masses differ by exactly one electron.
        EXPECT_NEAR(neutral.result - ion.result, kElectronMass, 1e-14 * neutral.result)
            << compound.formula;
        // These two masses come from the formulas and not from the displayed text, so the rounding
        // to 15 digits plays no part and the tolerance can be absolute.
        EXPECT_NEAR(*mono - *monoisotopicMass(ion.formula), kElectronMass, 1e-12)
            << compound.formula;
        // Losing an electron changes no mass number, so the nominal mass stays.
        EXPECT_EQ(nominalMass(ion.formula), nominalMass(neutral.formula)) << compound.formula;
        ++checked;
        // Stops at the first bad compound, since a fault in the table would otherwise repeat its
        // messages for thousands of them.
        if (::testing::Test::HasFailure()) return;
    }
    // 3174 - 3157 = 17 compounds contain an element without isotopes. The fixed number shows when
    // more of them start to be skipped.
    EXPECT_EQ(checked, 3157);
}

}  // namespace
}  // namespace quorvane
