// The most abundant isotopologue against IsoSpec's own mode of the whole
// formula, and the report the panel and the command line show.
#include <IsoSpec++/isoSpec++.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/chemistry/exact_mass.h"
#include "engine/elements/isotope_table.h"
#include "engine/passes/engine.h"
#include "isotopes/exact_mass_report.h"
#include "isotopes/most_abundant_isotopologue.h"
#include "recording_entry.h"

namespace quorvane {
namespace {

// Uses a new engine for each entry, so nothing carries over from an earlier one. An entry without
// a composition makes value() throw, which fails the calling test.
IsotopicFormula formulaOf(const std::u16string& entry) {
    Engine engine;
    testing::RecordingEntry field(entry);
    testing::RecordingHistory history;
    engine.request(field, testing::showUnchanged, history);
    return isotopicFormulaOfLatest(engine).value();
}

TEST(MostAbundantIsotopologueTest, IsIsoSpecsModeOfTheWholeFormula) {
    // One object takes all the formulas in turn, so anything it wrongly kept from one would show
    // in the next.
    MostAbundantIsotopologue isotopologues;
    // The entry, and the same formula as IsoSpec reads it (every count written).
    const std::pair<std::u16string, const char*> formulas[] = {
        {u"C8H10N4O2", "C8H10N4O2"},
        {u"C6Br6", "C6Br6"},
        {u"C6Cl6", "C6Cl6"},
        {u"C100H202", "C100H202"},
        {u"SnCl4", "Sn1Cl4"},
        {u"FeCl3", "Fe1Cl3"},
        {u"H2O", "H2O1"},
        {u"C60", "C60"},
        {u"UO2", "U1O2"},
        {u"Xe", "Xe1"},
        {u"CCl4", "C1Cl4"},
        {u"C2934H4615N781O897S39", "C2934H4615N781O897S39"}};
    for (const auto& [entry, formula] : formulas) {
        const double expected = IsoSpec::Iso(formula).getModeMass();
        const auto mass = isotopologues.massOf(formulaOf(entry));
        ASSERT_TRUE(mass) << formula;
        EXPECT_NEAR(*mass, expected, 1e-9 * expected) << formula;
    }
    // The figure: C6Br6's most abundant isotopologue has three of each bromine.
    EXPECT_EQ(fixedDecimalsText(*isotopologues.massOf(formulaOf(u"C6Br6")), 4, u'.'), u"551.5039");
}

TEST(MostAbundantIsotopologueTest, LabelsChargesAndWhatHasNone) {
    MostAbundantIsotopologue isotopologues;
    // A labelled atom is its isotope in every isotopologue.
    const double glucoseRest = IsoSpec::Iso("H12O6").getModeMass();
    EXPECT_NEAR(*isotopologues.massOf(formulaOf(u"[13C]6H12O6")),
                6 * isotopeOf(u"C", 13)->mass + glucoseRest, 1e-9);
    // D2O: two deuterium atoms and the most probable oxygen.
    EXPECT_NEAR(*isotopologues.massOf(formulaOf(u"D2O")), 20.02311817658, 1e-9);
    // An ion's electrons go.
    EXPECT_NEAR(*isotopologues.massOf(formulaOf(u"[SO4]2-")),
                IsoSpec::Iso("S1O4").getModeMass() + 2 * kElectronMass, 1e-9);
    // No mass without whole atoms: 0.95 Fe in the first entry, half an Na and half a Cl in the
    // second. Tc has no isotopes. The last two rows mark the limit, where 100001 atoms get nothing
    // and 100000 still get a mass.
    EXPECT_FALSE(isotopologues.massOf(formulaOf(u"Fe0.95O")));
    EXPECT_FALSE(isotopologues.massOf(formulaOf(u"(NaCl)/2")));
    EXPECT_FALSE(isotopologues.massOf(formulaOf(u"Tc2O7")));
    EXPECT_FALSE(isotopologues.massOf(formulaOf(u"C50001H50000")));
    EXPECT_TRUE(isotopologues.massOf(formulaOf(u"C50000H50000")));
}

TEST(ExactMassReportTest, ANeutralEntryListsTheIonsAskedFor) {
    Engine engine;
    testing::RecordingEntry field(u"C8H10N4O2");
    testing::RecordingHistory history;
    engine.request(field, testing::showUnchanged, history);
    ExactMassCalculator calculator;
    const std::vector<const Ion*> ions = allIons();
    const auto report = calculator.reportOfLatest(engine, ions);
    ASSERT_TRUE(report);
    EXPECT_EQ(hillFormula(report->formula, u'.'), u"C8H10N4O2");
    EXPECT_EQ(*report->nominal, 194);
    EXPECT_EQ(fixedDecimalsText(*report->monoisotopic, 6, u'.'), u"194.080376");
    // Equal to the monoisotopic mass, because in a molecule this small the most abundant isotope
    // of each element also gives the likeliest combination.
    EXPECT_EQ(fixedDecimalsText(*report->mostAbundant, 6, u'.'), u"194.080376");
    EXPECT_FALSE(report->mz);
    // 8 carbons - 10/2 hydrogens + 4/2 nitrogens + 1 = 6; oxygen doesn't count.
    EXPECT_EQ(*report->dbe, 6);
    ASSERT_EQ(report->ions.size(), 13u);
    // The order of the ions is part of the check. The sodium ion's m/z is 194.080376 + 22.989769 -
    // 0.000549 = 217.069596, with the electron taken off.
    EXPECT_EQ(report->ions[2].ion->name, u"[M+Na]+");
    EXPECT_EQ(fixedDecimalsText(*report->ions[2].mz, 6, u'.'), u"217.069596");
}

TEST(ExactMassReportTest, AChargedEntryHasItsMzAndNoIons) {
    Engine engine;
    testing::RecordingEntry field(u"[SO4]2-");
    testing::RecordingHistory history;
    engine.request(field, testing::showUnchanged, history);
    ExactMassCalculator calculator;
    const std::vector<const Ion*> ions = allIons();
    const auto report = calculator.reportOfLatest(engine, ions);
    ASSERT_TRUE(report);
    EXPECT_EQ(hillFormula(report->formula, u'.'), u"O4S 2-");
    EXPECT_EQ(*report->nominal, 96);
    // (95.951729 + 2 * 0.000549) / 2 = 47.976413: the electrons are added first, then the sum is
    // divided by the size of the charge.
    EXPECT_EQ(fixedDecimalsText(*report->mz, 6, u'.'), u"47.976413");
    // The ions were asked for here too, but an entry with a charge of its own gets none.
    EXPECT_TRUE(report->ions.empty());
    // No composition, no report.
    testing::RecordingEntry sum(u"H2O+5");
    // The same engine has just produced a report, so this also shows that the calculator follows
    // the latest entry and doesn't return the earlier result.
    engine.request(sum, testing::showUnchanged, history);
    EXPECT_FALSE(calculator.reportOfLatest(engine, ions));
}

}  // namespace
}  // namespace quorvane
