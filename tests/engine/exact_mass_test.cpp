// Exact masses, the ion list and the HRMS line. The expected masses were
// computed apart from this code: exact decimal sums over IsoSpecPy's own
// element data (python3-isospec), the isotopologue modes with IsoSpecPy, and
// the issue's own figures (caffeine, NH4+, SO4 2-, C6Br6).
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <optional>
#include <random>
#include <string>

#include "engine/chemistry/exact_mass.h"
#include "engine/chemistry/ion_list.h"
#include "engine/chemistry/isotopic_formula.h"
#include "engine/elements/isotope_table.h"
#include "engine/numbers/number_format.h"
#include "engine/numbers/number_text.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

// Runs the entry through the engine as a user's request would, then takes the formula of that
// latest calculation. The engine also keeps the result text in workText, which some tests read
// after this call. Gives no value where the engine's latest entry has no isotopic formula.
std::optional<IsotopicFormula> formulaOf(const std::u16string& entry, Engine& engine) {
    testing::RecordingEntry field(entry);
    testing::RecordingHistory history;
    engine.request(field, testing::showUnchanged, history);
    return isotopicFormulaOfLatest(engine);
}

// Writes a missing value as a dash, so that a case can expect "no value" in the same text column
// as a number.
std::u16string orDash(const std::optional<double>& value, int decimals = 6) {
    return value ? fixedDecimalsText(*value, decimals, u'.') : u"–";
}

// One entry with the texts expected for it; a dash stands for a value that must be missing. For
// SO4^2- the monoisotopic mass 95.952827 already includes the two extra electrons, and m/z is that
// mass divided by 2, 47.976413.
struct ExactCase {
    std::u16string entry;
    std::u16string hill;
    std::u16string nominal;
    std::u16string monoisotopic;  // of the ion for a charged entry, 6 decimals
    std::u16string mz;            // charged entries only
    std::u16string dbe;           // as a result text
};

// GoogleTest finds this by argument-dependent lookup and shows the entry in failure messages
// instead of the struct's raw bytes.
void PrintTo(const ExactCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.entry);
}

class ExactMassTest : public ::testing::TestWithParam<ExactCase> {};

// Each figure is worked out from the one formula the entry gave, so a wrong Hill text points at
// the reading of the entry and a wrong mass alone at the isotope data or the sums.
TEST_P(ExactMassTest, FormulaMassesAndDoubleBondEquivalents) {
    const ExactCase& c = GetParam();
    Engine engine;
    const std::optional<IsotopicFormula> formula = formulaOf(c.entry, engine);
    ASSERT_TRUE(formula);
    EXPECT_EQ(hillFormula(*formula, u'.'), c.hill);
    const std::optional<double> nominal = nominalMass(*formula);
    EXPECT_EQ(nominal ? resultText(*nominal, u'.') : u"–", c.nominal);
    const std::optional<double> mono = monoisotopicMass(*formula);
    EXPECT_EQ(orDash(mono), c.monoisotopic);
    // The mass is tested first because an element without isotopes has none to divide. An
    // uncharged entry does have a mass, and there the dash must come from massToCharge, which
    // gives nothing for charge 0.
    EXPECT_EQ(orDash(mono ? massToCharge(*mono, formula->charge) : std::nullopt), c.mz);
    const std::optional<double> dbe = doubleBondEquivalents(*formula);
    EXPECT_EQ(dbe ? resultText(*dbe, u'.') : u"–", c.dbe);
}

// The double bond equivalents follow C - (H + halogens)/2 + N/2 + 1: caffeine gives 8 - 5 + 2 + 1
// = 6 and NH4+ gives -2 + 0.5 + 1 = -0.5. D counts as hydrogen and 13C as carbon. The fractional
// formulas keep their masses, with Fe0.95O at 0.95 * 56 + 16 = 69.2, but have no such figure. For
// C6Br6 the monoisotopic mass takes 79Br six times, 72 + 6 * 79 = 546 in whole numbers, although
// mixed 79Br and 81Br molecules are more abundant.
INSTANTIATE_TEST_SUITE_P(
    Entries, ExactMassTest,
    ::testing::Values(ExactCase{u"C8H10N4O2", u"C8H10N4O2", u"194", u"194.080376", u"–", u"6"},
                      ExactCase{u"NH4^+", u"H4N +", u"18", u"18.033826", u"18.033826", u"-0.5"},
                      ExactCase{u"[SO4]2-", u"O4S 2-", u"96", u"95.952827", u"47.976413", u"1"},
                      ExactCase{u"SO4^2-", u"O4S 2-", u"96", u"95.952827", u"47.976413", u"1"},
                      ExactCase{u"C6Br6", u"C6Br6", u"546", u"545.510029", u"–", u"4"},
                      ExactCase{u"D2O", u"D2O", u"20", u"20.023118", u"–", u"0"},
                      ExactCase{u"[13C]O2", u"[13C]O2", u"45", u"44.993184", u"–", u"2"},
                      ExactCase{u"CDCl3", u"CDCl3", u"119", u"118.920660", u"–", u"0"},
                      ExactCase{u"[13C]6H12O6", u"[13C]6H12O6", u"186", u"186.083517", u"–", u"1"},
                      ExactCase{u"CH3[13C]H2OH", u"C[13C]H6O", u"47", u"47.045220", u"–", u"0"},
                      ExactCase{u"Fe0.95O", u"Fe0.95O", u"69.2", u"69.133104", u"–", u"–"},
                      ExactCase{u"(NaCl)/2", u"Cl0.5Na0.5", u"29", u"28.979311", u"–", u"–"},
                      ExactCase{u"HCl", u"ClH", u"36", u"35.976678", u"–", u"0"},
                      // Tc has no isotopes in the table: no exact masses.
                      ExactCase{u"Tc2O7", u"O7Tc2", u"–", u"–", u"–", u"–"},
                      ExactCase{u"Tc^+", u"Tc +", u"–", u"–", u"–", u"–"}),
    RowName<&ExactCase::entry>{});

// The figures to their full digits, and the average mass (the entry's
// result) with either table.
TEST(ExactMassTest, LabelledEntriesToTheLastDigit) {
    // A labelled atom keeps its isotope's mass in the average, and only the unlabelled elements
    // follow the weights. D2O is 2 * 2.01410177819 + 15.9994 = 20.02760355638 with the classic
    // weights and 0.0004 less today, where O is 15.999.
    struct Case {
        std::u16string entry;
        std::u16string monoisotopic;
        std::u16string averageClassic;
        std::u16string averageToday;
    };
    const Case cases[] = {
        {u"D2O", u"20.02311817658", u"20.02760355638", u"20.02720355638"},
        {u"[13C]O2", u"44.9931840756", u"45.0021548352", u"45.0013548352"},
        {u"CDCl3", u"118.92065996819", u"120.38290177819", u"120.37510177819"},
        {u"[13C]6H12O6", u"186.08351711964", u"186.1118090112", u"186.1101290112"},
        {u"C8H10N4O2", u"194.0803755799", u"194.19076", u"194.194"},
    };
    for (const Case& c : cases) {
        // Two engines, so that neither result can come from the other's state. The weights must be
        // set before the request, since the average mass is calculated during it.
        Engine classic, today;
        today.atomicWeights = AtomicWeights::Iupac2024;
        const auto formula = formulaOf(c.entry, classic);
        ASSERT_TRUE(formula) << ::testing::PrintToString(c.entry);
        EXPECT_EQ(resultText(*monoisotopicMass(*formula), u'.'), c.monoisotopic);
        EXPECT_EQ(classic.workText, c.averageClassic);
        // Called only for its effect on the engine; the average is then read from workText.
        formulaOf(c.entry, today);
        EXPECT_EQ(today.workText, c.averageToday);
    }
}

// The expected pairs are in the list's own order, so moving an ion fails here as well as changing
// one. The values show the electrons being counted: [M]+ with its dot is 0.000549 below the
// molecule's 194.080376 and [M]- with its dot is 0.000549 above it. For [M+2H]2+ the mass of the
// ion, 196.094929, is halved to 98.047464.
TEST(ExactMassTest, CaffeineIonList) {
    Engine engine;
    const auto caffeine = formulaOf(u"C8H10N4O2", engine);
    ASSERT_TRUE(caffeine);
    const std::pair<std::u16string, std::u16string> expected[] = {
        {u"[M]+\u2022", u"194.079827"},  {u"[M+H]+", u"195.087652"},
        {u"[M+Na]+", u"217.069596"},     {u"[M+K]+", u"233.043533"},
        {u"[M+NH4]+", u"212.114201"},    {u"[M+2H]2+", u"98.047464"},
        {u"[M+3H]3+", u"65.700735"},     {u"[M-H]-", u"193.073099"},
        {u"[M+Cl]-", u"229.049777"},     {u"[M+HCOO]-", u"239.078578"},
        {u"[M+CH3COO]-", u"253.094228"}, {u"[M-2H]2-", u"96.032911"},
        {u"[M]-\u2022", u"194.080924"},
    };
    // Must stop the test on a mismatch, because the loop indexes ionList() by the length of
    // expected.
    ASSERT_EQ(ionList().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Ion& ion = ionList()[i];
        EXPECT_EQ(ion.name, expected[i].first);
        const auto formula = ionFormula(*caffeine, ion);
        ASSERT_TRUE(formula) << i;
        EXPECT_EQ(formula->charge, ion.charge);
        EXPECT_EQ(orDash(massToCharge(*monoisotopicMass(*formula), ion.charge)), expected[i].second)
            << ::testing::PrintToString(ion.name);
    }
}

// Each ion answers to a name with a bullet and to an ASCII one with a full stop. The whole name
// must match: "[M+H]" without its charge finds nothing. A null result means an unknown name, so
// the tests that dereference findIon directly must use names that are in the list.
TEST(ExactMassTest, IonsFoundByEitherName) {
    EXPECT_EQ(findIon(u"[M]+.")->name, u"[M]+\u2022");
    EXPECT_EQ(findIon(u"[M]-\u2022")->asciiName, u"[M]-.");
    EXPECT_EQ(findIon(u"[M+H]+")->charge, 1);
    EXPECT_EQ(findIon(u"[M-2H]2-")->charge, -2);
    EXPECT_EQ(findIon(u"[M+H]"), nullptr);
    EXPECT_EQ(findIon(u"M+H"), nullptr);
    EXPECT_EQ(findIon(u""), nullptr);
}

TEST(ExactMassTest, IonsThatCannotForm) {
    Engine engine;
    const auto carbonDioxide = formulaOf(u"CO2", engine);
    ASSERT_TRUE(carbonDioxide);
    EXPECT_FALSE(ionFormula(*carbonDioxide, *findIon(u"[M-H]-")));  // no hydrogen to take
    // The same molecule can still gain a proton, so the refusal above belongs to the ion and not
    // to the molecule. The mass is 43.989829 + 1.007825 - 0.000549, about 44.997106.
    const auto protonated = ionFormula(*carbonDioxide, *findIon(u"[M+H]+"));
    ASSERT_TRUE(protonated);
    EXPECT_EQ(hillFormula(*protonated, u'.'), u"CHO2 +");
    EXPECT_EQ(orDash(monoisotopicMass(*protonated)), u"44.997106");
    const auto ammonium = formulaOf(u"NH4^+", engine);
    ASSERT_TRUE(ammonium);
    EXPECT_FALSE(ionFormula(*ammonium, *findIon(u"[M+H]+")));  // already an ion
    // D is a labelled hydrogen: it is not taken for [M-H]-.
    const auto heavyWater = formulaOf(u"D2O", engine);
    EXPECT_FALSE(ionFormula(*heavyWater, *findIon(u"[M-H]-")));
}

TEST(ExactMassTest, HrmsLines) {
    Engine engine;
    const auto caffeine = formulaOf(u"C8H10N4O2", engine);
    ASSERT_TRUE(caffeine);
    // Dereferences the ion, its formula and its m/z unchecked, so it may only be called with names
    // from the ion list that caffeine can form.
    auto line = [&](std::u16string_view name, char16_t sep) {
        const Ion& ion = *findIon(name);
        const auto formula = ionFormula(*caffeine, ion);
        return hrmsLine(ion.hrmsName, *formula,
                        *massToCharge(*monoisotopicMass(*formula), ion.charge), sep);
    };
    // The line writes m/z with four decimals, 217.069596 as 217.0696, and the separator changes
    // only that number.
    EXPECT_EQ(line(u"[M+Na]+", u'.'), u"HRMS (ESI) m/z: [M + Na]+ calcd for C8H10N4NaO2+ 217.0696");
    EXPECT_EQ(line(u"[M+Na]+", u','), u"HRMS (ESI) m/z: [M + Na]+ calcd for C8H10N4NaO2+ 217,0696");
    EXPECT_EQ(line(u"[M+H]+", u'.'), u"HRMS (ESI) m/z: [M + H]+ calcd for C8H11N4O2+ 195.0877");
    EXPECT_EQ(line(u"[M-H]-", u'.'), u"HRMS (ESI) m/z: [M - H]- calcd for C8H9N4O2- 193.0731");
    // A charge above one is set off by a space: "O2 2+" can't be misread as a count running into
    // the charge, while a single charge follows directly as in "O2+".
    EXPECT_EQ(line(u"[M+2H]2+", u'.'),
              u"HRMS (ESI) m/z: [M + 2H]2+ calcd for C8H12N4O2 2+ 98.0475");
    EXPECT_EQ(line(u"[M]+.", u'.'),
              u"HRMS (ESI) m/z: [M]+\u2022 calcd for C8H10N4O2+\u2022 194.0798");
}

// A charge text puts the sign last and leaves out the number 1. Fixed decimals are padded with
// zeros, and 0.00000049, just under half of the sixth decimal, goes down to zero.
TEST(ExactMassTest, TextsOfChargesAndFixedDecimals) {
    EXPECT_EQ(chargeText(0), u"");
    EXPECT_EQ(chargeText(1), u"+");
    EXPECT_EQ(chargeText(-1), u"-");
    EXPECT_EQ(chargeText(-2), u"2-");
    EXPECT_EQ(chargeText(12), u"12+");
    EXPECT_EQ(fixedDecimalsText(194.0803755799, 6, u'.'), u"194.080376");
    EXPECT_EQ(fixedDecimalsText(194.0803755799, 6, u','), u"194,080376");
    EXPECT_EQ(fixedDecimalsText(18, 6, u'.'), u"18.000000");
    EXPECT_EQ(fixedDecimalsText(0.00000049, 6, u'.'), u"0.000000");
    EXPECT_EQ(fixedDecimalsText(2.0000005, 6, u'.'), u"2.000001");  // halves away from zero
}

// The quick rounding of fixedDecimalsText against the display's own way, on
// values next to halves and on random ones.
TEST(ExactMassTest, FixedDecimalsAsTheDisplayRoundsThem) {
    // The reference way goes through the 15-digit result text and rounds that, not the double. The
    // two can differ: 194.0803754999999 becomes 194.080375500000 at 15 digits, a half, and so
    // rounds up to 194.080376 although the double itself lies below the half. The quick way must
    // give that same answer.
    auto display = [](double value, int decimals, char16_t sep) {
        return formatResult(resultText(value, sep), NumberFormat::General, decimals, false, sep,
                            Separators::forDecimal(sep))
            .text;
    };
    // A fixed seed keeps the random values the same from run to run, so a failure can be repeated.
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> spread(-6, 6);
    // Hand-picked edges: halves and their close neighbours, zero, small negatives that round to
    // zero, a carry through every digit from 999999.9999995, and large values that use up most of
    // the 15 digits before the sixth decimal.
    std::vector<double> values = {194.0803755, 194.0803754999999, 2.0000005, 0.0000005,
                                  0,           -0.0000004,        -2.5e-7,   999999.9999995,
                                  1e9,         123456789.1234565};
    // The magnitudes spread evenly over the powers of ten from 1e-6 to 1e6, and one value in seven
    // is negative.
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, spread(random)) * (i % 7 == 0 ? -1 : 1);
        values.push_back(value);
        // A value whose 15-digit text ends in a half at the sixth decimal.
        values.push_back(std::round(value * 1e6) / 1e6 + 5e-7);
    }
    for (const double value : values) {
        for (const int decimals : {4, 6}) {
            EXPECT_EQ(fixedDecimalsText(value, decimals, u'.'), display(value, decimals, u'.'))
                << std::setprecision(17) << value;
        }
        // EXPECT_EQ doesn't end the test, so this stops after the first value that differs instead
        // of reporting thousands.
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(fixedDecimalsText(1.5, 6, u','), display(1.5, 6, u','));
}

// The panel's and the command line's m/z of each ion, worked out from the
// molecule's mass, against the ion's own formula.
TEST(ExactMassTest, IonMassToChargeIsThatOfTheIonsFormula) {
    // The molecules cover the ways an ion can be refused or formed: CO2, C6Br6 and NaCl have no
    // hydrogen to lose, D2O has only labelled hydrogen, H2 has just two atoms, and Fe0.95O has a
    // fractional count. Each needs isotopes for its elements, because the mass is dereferenced
    // below.
    for (const std::u16string entry :
         {u"C8H10N4O2", u"CO2", u"D2O", u"H2", u"Fe0.95O", u"C6Br6", u"[13C]6H12O6", u"NaCl"}) {
        Engine engine;
        const auto molecule = formulaOf(entry, engine);
        ASSERT_TRUE(molecule);
        const double mono = *monoisotopicMass(*molecule);
        for (const Ion& ion : ionList()) {
            const auto formula = ionFormula(*molecule, ion);
            const auto mz = ionMassToCharge(*molecule, mono, ion);
            // Both ways must agree on whether the ion can form at all, before their numbers are
            // compared; a pair that is missing on both sides is then skipped.
            ASSERT_EQ(formula.has_value(), mz.has_value()) << ::testing::PrintToString(ion.name);
            if (!mz) continue;
            // The two ways add the same masses in a different order, so the last bits may differ;
            // 1e-9 allows for that and is far below the sixth decimal.
            EXPECT_NEAR(*mz, *massToCharge(*monoisotopicMass(*formula), ion.charge), 1e-9)
                << ::testing::PrintToString(entry) << " " << ::testing::PrintToString(ion.name);
        }
    }
}

// A mass number of 0 means an unlabelled atom. Hydrogen with mass number 2 is written D and read
// back from D, while other isotopes use brackets. The text must be exactly one atom: "[13C]O" is
// refused for what follows the atom, and E is refused although the element table holds it.
TEST(ExactMassTest, KindsOfAtomAndTheirTexts) {
    EXPECT_EQ(atomText({u"C", 0}), u"C");
    EXPECT_EQ(atomText({u"C", 13}), u"[13C]");
    EXPECT_EQ(atomText({u"H", 2}), u"D");
    EXPECT_EQ(atomKindOf(u"D"), (AtomKind{u"H", 2}));
    EXPECT_EQ(atomKindOf(u"[37Cl]"), (AtomKind{u"Cl", 37}));
    EXPECT_EQ(atomKindOf(u"Cl"), (AtomKind{u"Cl", 0}));
    EXPECT_FALSE(atomKindOf(u"E"));
    EXPECT_FALSE(atomKindOf(u"Xo"));
    EXPECT_FALSE(atomKindOf(u"[13C]O"));
}

}  // namespace
}  // namespace quorvane
