// The isotopic formula of an entry read in one scan (the exact masses of every
// line of a task file) against the one made through the entry's composition:
// the same atoms in the same order with the same counts, and the same entries
// without one, in both weights and both readings of a formula.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/chemistry/composition.h"
#include "engine/chemistry/isotopic_formula.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/formula_corpus.h"

namespace quorvane {
namespace {

struct Reading {
    AtomicWeights weights;
    bool formulasAsUnits;
};

constexpr Reading kReadings[] = {{AtomicWeights::Classic, false},
                                 {AtomicWeights::Iupac2024, false},
                                 {AtomicWeights::Classic, true}};

// Both ways for one entry; the failure names the entry and the reading.
void expectSameFormula(const std::u16string& entry, const Reading& reading) {
    Engine engine;
    engine.atomicWeights = reading.weights;
    engine.formulasAsUnits = reading.formulasAsUnits;
    testing::RecordingEntry field(entry);
    testing::RecordingHistory history;
    engine.request(field, testing::showUnchanged, history);
    const std::string name = ::testing::PrintToString(entry) +
                             (reading.weights == AtomicWeights::Iupac2024 ? " 2024" : " classic") +
                             (reading.formulasAsUnits ? " units" : "");

    const std::optional<Composition> composition = compositionOfLatest(engine);
    Composition scratch;
    IsotopicFormula scanned;
    const bool found = isotopicFormulaOf(engine.markedText, engine.workText, engine.decimalSep,
                                         engine.atomicWeights, engine.charge, scratch, scanned);
    ASSERT_EQ(found, composition.has_value()) << name;
    if (!composition) return;
    const IsotopicFormula expected = isotopicFormulaOf(*composition, engine.charge);
    EXPECT_EQ(scanned.charge, expected.charge) << name;
    ASSERT_EQ(scanned.atoms.size(), expected.atoms.size()) << name;
    for (std::size_t k = 0; k < expected.atoms.size(); ++k) {
        EXPECT_EQ(scanned.atoms[k].kind, expected.atoms[k].kind) << name << " atom " << k;
        EXPECT_EQ(scanned.atoms[k].count, expected.atoms[k].count) << name << " atom " << k;
    }
}

// Plain formulas, and every shape the scan leaves to the composition: labels,
// D (whose row goes after H's), charges, hydrates, arithmetic, counts that are
// zero or not whole, elements without isotopes, messages.
const std::u16string kEntries[] = {
    u"C8H10N4O2", u"H2O",      u"Ca(OH)2",    u"(C2H5)2O",    u"K4[Fe(CN)6]",
    u"C100000H2", u"C0H4",     u"C00H",       u"NaCl*2",      u"D2O",
    u"CDCl3",     u"HD",       u"C[2H]3OD",   u"[13C]O2",     u"[13C]6H12O6",
    u"[37Cl]2",   u"NH4^+",    u"[SO4]2-",    u"[Fe(CN)6]4-", u"HCOO^-",
    u"Fe0.95O",   u"(NaCl)/2", u"0.5*(C2H4)", u"CuSO4·5H2O",  u"CuSO4+5*(H2O)",
    u"2H2O",      u"2*(H2O)",  u"H2O+5",      u"H2O-H",       u"Tc2O7",
    u"Xo",        u"5",        u"",           u"E",           u"C1E2",
    u"CE",        u"ln2",      u"(2+3",       u"H2O/0",       u"C1000000000000000"};

TEST(IsotopicFormulaInOneScan, IsThatOfTheCompositionForEveryShape) {
    for (const Reading& reading : kReadings) {
        for (const std::u16string& entry : kEntries) expectSameFormula(entry, reading);
    }
}

TEST(IsotopicFormulaInOneScan, IsThatOfTheCompositionOnTheCorpus) {
    const auto compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    ASSERT_GT(compounds.size(), 3000u);
    for (const Reading& reading : kReadings) {
        for (const auto& compound : compounds) {
            expectSameFormula(std::u16string(compound.formula.begin(), compound.formula.end()),
                              reading);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace quorvane
