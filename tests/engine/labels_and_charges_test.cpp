// Isotope labels, deuterium and charges in the passes (decision 17): what the
// entry shows, its tooltip and its result, by the rules worked by hand with the
// masses of the tables (the isotope masses are IsoSpec's, see isotope_table.h).
#include <gtest/gtest.h>

#include <string>

#include "engine/chemistry/composition.h"
#include "engine/numbers/number_text.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

using testing::RecordingEntry;
using testing::RecordingHistory;
using testing::showUnchanged;

// Runs typed entries through a whole Engine request and compares the outcome with figures worked
// by hand: the rewritten entry, its tooltip, the result, the selection and the charge. A table row
// pairs an entry with Settings, which go into a fresh Engine before the request. The text left by
// that request is then given to a second fresh Engine. Both requests write to one history, so pair
// 0 belongs to the typed entry and pair 1 to the shown one. A separate test asks the engine for
// the composition after a request and checks its rows and total.
struct Settings {
    char16_t decimalSep = u'.';
    AtomicWeights weights = AtomicWeights::Classic;
    // When true, a number before a formula multiplies the whole of it: 2[13C]O2 becomes
    // 2*(13.0033548352+15.9994*2). When false the number is added, as in 2H2O^+, whose translation
    // starts 2+1.00794*2.
    bool formulasAsUnits = false;
};
constexpr Settings kClassic{};
constexpr Settings kComma{u','};
constexpr Settings kToday{u'.', AtomicWeights::Iupac2024};
// The values go by position, so the weights have to be written out here to reach the third field.
constexpr Settings kUnits{u'.', AtomicWeights::Classic, true};

// The members are filled by position and the last two have defaults. A row that expects a charge
// must therefore write out an empty selection first, and a row that stops at the result still
// asserts that nothing is selected and that the charge is 0.
struct LabelCase {
    std::u16string entry;
    Settings settings;
    // Brackets that are neither a label nor a charged group come back as round ones, so [13C2] is
    // shown as (13C2).
    std::u16string normalized;
    // The translation into masses. After an unknown symbol or isotope it holds just what was
    // translated before it: CH3[14C] leaves 12.0107+1.00794*3+, and [14C] alone leaves nothing.
    std::u16string toolTip;
    std::u16string result;
    std::u16string selected = {};  // what the request leaves selected in the entry
    // Signed, in elementary charges: 1 for NH4^+, -2 for SO4^2-.
    int charge = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LabelCase. The separator is cast to char because a char16_t would not print as a character; both
// separators used here are ASCII, so the cast loses nothing.
void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.entry) << " with '"
         << static_cast<char>(c.settings.decimalSep) << "'";
}

class LabelsAndChargesTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelsAndChargesTest, NormalizesTranslatesAndCalculates) {
    const LabelCase& c = GetParam();
    // The separator goes in through the constructor, while the weights and the reading of formulas
    // are plain members that have to be set before the request.
    Engine engine(c.settings.decimalSep);
    engine.atomicWeights = c.settings.weights;
    engine.formulasAsUnits = c.settings.formulasAsUnits;
    RecordingEntry entry(c.entry);
    RecordingHistory history;
    engine.request(entry, showUnchanged, history);
    EXPECT_EQ(entry.text(), c.normalized);
    // Checking the translation as well as the result tells apart two readings that happen to give
    // the same number.
    EXPECT_EQ(entry.toolTip(), c.toolTip);
    // The history keeps the entry as rewritten, not as typed: [13c]o2 is stored as [13C]O2.
    EXPECT_EQ(history.pairs.at(0), std::make_pair(c.normalized, c.result));
    EXPECT_EQ(entry.selectedText(), c.selected);
    // For the rows that are powers or syntax errors this expects 0, which shows that their sign
    // was not taken for a charge.
    EXPECT_EQ(engine.charge, c.charge);

    // What the entry shows reads back as the same calculation: a history pick,
    // a history file and the compact window's hand-back give the same.
    Engine again(c.settings.decimalSep);
    // The settings are not part of the shown text, so the second engine needs the same ones to
    // reach the same result.
    again.atomicWeights = c.settings.weights;
    again.formulasAsUnits = c.settings.formulasAsUnits;
    RecordingEntry shown(c.normalized);
    again.request(shown, showUnchanged, history);
    // Normalizing has to be stable: a second pass over its own output may change nothing.
    EXPECT_EQ(shown.text(), c.normalized);
    EXPECT_EQ(history.pairs.at(1).second, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    IsotopeLabels, LabelsAndChargesTest,
    ::testing::Values(
        LabelCase{u"[13C]O2", kClassic, u"[13C]O2", u"13.0033548352+15.9994*2", u"45.0021548352"},
        LabelCase{u"[13C]O2", kComma, u"[13C]O2", u"13,0033548352+15,9994*2", u"45,0021548352"},
        LabelCase{u"[13C]O2", kToday, u"[13C]O2", u"13.0033548352+15.999*2", u"45.0013548352"},
        LabelCase{u"[13c]o2", kClassic, u"[13C]O2", u"13.0033548352+15.9994*2", u"45.0021548352"},
        LabelCase{u"[13C]6H12O6", kClassic, u"[13C]6H12O6", u"13.0033548352*6+1.00794*12+15.9994*6",
                  u"186.1118090112"},
        LabelCase{u"[13C]6H12O6", kToday, u"[13C]6H12O6", u"13.0033548352*6+1.008*12+15.999*6",
                  u"186.1101290112"},
        LabelCase{u"C[2H]3OD", kClassic, u"C[2H]3OD",
                  u"12.0107+2.01410177819*3+15.9994+2.01410177819", u"36.06650711276"},
        LabelCase{u"[37Cl]2", kClassic, u"[37Cl]2", u"36.96590264*2", u"73.93180528"},
        LabelCase{u"[37cl]2", kClassic, u"[37Cl]2", u"36.96590264*2", u"73.93180528"},
        LabelCase{u"[12C]", kClassic, u"[12C]", u"12", u"12"},
        LabelCase{u"CH3[13C]H2OH", kClassic, u"CH3[13C]H2OH",
                  u"12.0107+1.00794*3+13.0033548352+1.00794*2+15.9994+1.00794", u"47.0610948352"},
        // For formulas as units and the hydrate dot a label is an element symbol.
        LabelCase{u"[13C]O2", kUnits, u"[13C]O2", u"13.0033548352+15.9994*2", u"45.0021548352"},
        LabelCase{u"2[13C]O2", kUnits, u"2[13C]O2", u"2*(13.0033548352+15.9994*2)",
                  u"90.0043096704"},
        LabelCase{u"CuSO4·5[2H]2O", kClassic, u"CuSO4·5[2H]2O",
                  u"63.546+32.066+15.9994*4+5*(2.01410177819*2+15.9994)", u"259.7476177819"},
        // A negation after "^" closes after the label, as after a symbol.
        LabelCase{u"5^--[13C]", kClassic, u"5^- -[13C]", u"5^(-1*-13.0033548352)",
                  u"1227312014.1432"},
        // Isotopes the table lacks: the label is selected, as an unknown symbol is.
        LabelCase{u"[14C]", kClassic, u"[14C]", u"", u"[14C] isn't in the isotope table!",
                  u"[14C]"},
        LabelCase{u"CH3[14C]", kClassic, u"CH3[14C]", u"12.0107+1.00794*3+",
                  u"[14C] isn't in the isotope table!", u"[14C]"},
        LabelCase{u"[3H]2O", kClassic, u"[3H]2O", u"", u"[3H] isn't in the isotope table!",
                  u"[3H]"},
        LabelCase{u"[18F]", kComma, u"[18F]", u"", u"[18F] isn't in the isotope table!", u"[18F]"},
        // Other shapes keep the design's reading: the number is added.
        LabelCase{u"(13C)O2", kClassic, u"(13C)O2", u"(13+12.0107)+15.9994*2", u"57.0095"},
        LabelCase{u"{13C}O2", kClassic, u"(13C)O2", u"(13+12.0107)+15.9994*2", u"57.0095"},
        LabelCase{u"[13C2]", kClassic, u"(13C2)", u"(13+12.0107*2)", u"37.0214"},
        LabelCase{u"[13]C", kClassic, u"(13)C", u"(13)+12.0107", u"25.0107"},
        LabelCase{u"[013C]", kClassic, u"(013C)", u"(013+12.0107)", u"25.0107"},
        LabelCase{u"[1234C]", kClassic, u"(1234C)", u"(1234+12.0107)", u"1246.0107"},
        LabelCase{u"[13C}", kClassic, u"(13C)", u"(13+12.0107)", u"25.0107"},
        LabelCase{u"[13Xx]", kClassic, u"(13Xx)", u"(13+", u"Xx isn't chemical symbol!", u"Xx"},
        LabelCase{u"[2D]", kClassic, u"(2D)", u"(2+2.01410177819)", u"4.01410177819"}),
    RowName<&LabelCase::entry>{});

// D is read as a symbol with the mass of [2H] in both sets of weights, so D2O is
// 4.02820355638+15.9994 = 20.02760355638. T has no such reading and fails as an unknown symbol,
// with another message than [3H] gets.
INSTANTIATE_TEST_SUITE_P(
    Deuterium, LabelsAndChargesTest,
    ::testing::Values(
        LabelCase{u"D2O", kClassic, u"D2O", u"2.01410177819*2+15.9994", u"20.02760355638"},
        LabelCase{u"D2O", kToday, u"D2O", u"2.01410177819*2+15.999", u"20.02720355638"},
        LabelCase{u"D2O", kComma, u"D2O", u"2,01410177819*2+15,9994", u"20,02760355638"},
        LabelCase{u"d2o", kClassic, u"D2O", u"2.01410177819*2+15.9994", u"20.02760355638"},
        LabelCase{u"CDCl3", kClassic, u"CDCl3", u"12.0107+2.01410177819+35.4527*3",
                  u"120.38290177819"},
        LabelCase{u"CDCl3", kToday, u"CDCl3", u"12.011+2.01410177819+35.45*3", u"120.37510177819"},
        LabelCase{u"T2O", kClassic, u"T2O", u"", u"T isn't chemical symbol!", u"T"}),
    RowName<&LabelCase::entry>{});

// A positive charge takes electron masses away and a negative one adds them. For SO4^2- that is
// 96.0636+2*0.0005485799090441, shown as 96.0646971598181. The number must come before the sign:
// in SO4^-2 the power applies to the count 4 alone, giving 32.066+15.9994/16 = 33.0659625. In
// [13C]2- the bracket is both label and charged group, so the 2 is the charge and not a count. The
// charge stands even where a symbol is unknown, as in Xo^+.
INSTANTIATE_TEST_SUITE_P(
    Charges, LabelsAndChargesTest,
    ::testing::Values(
        LabelCase{u"NH4^+", kClassic, u"NH4^+", u"14.00674+1.00794*4+-0.0005485799090441",
                  u"18.037951420091", u"", 1},
        LabelCase{u"NH4^+", kComma, u"NH4^+", u"14,00674+1,00794*4+-0,0005485799090441",
                  u"18,037951420091", u"", 1},
        LabelCase{u"NH4^+", kToday, u"NH4^+", u"14.007+1.008*4+-0.0005485799090441",
                  u"18.038451420091", u"", 1},
        LabelCase{u"NH4^+", kUnits, u"NH4^+", u"14.00674+1.00794*4+-0.0005485799090441",
                  u"18.037951420091", u"", 1},
        LabelCase{u"h2o^+  ", kClassic, u"H2O^+", u"1.00794*2+15.9994+-0.0005485799090441",
                  u"18.014731420091", u"", 1},
        // Lower case goes by the case rules first: «nh4» is Nh4.
        LabelCase{u"nh4^+", kClassic, u"Nh4^+", u"", u"Nh isn't chemical symbol!", u"Nh", 1},
        LabelCase{u"[NH4]+", kClassic, u"[NH4]+", u"(14.00674+1.00794*4)+-0.0005485799090441",
                  u"18.037951420091", u"", 1},
        LabelCase{u"SO4^2-", kClassic, u"SO4^2-", u"32.066+15.9994*4+2*0.0005485799090441",
                  u"96.0646971598181", u"", -2},
        LabelCase{u"[SO4]2-", kClassic, u"[SO4]2-", u"(32.066+15.9994*4)+2*0.0005485799090441",
                  u"96.0646971598181", u"", -2},
        LabelCase{u"  [SO4]2-", kClassic, u"[SO4]2-", u"(32.066+15.9994*4)+2*0.0005485799090441",
                  u"96.0646971598181", u"", -2},
        LabelCase{u"[SO4]^2-", kClassic, u"(SO4)^2-", u"(32.066+15.9994*4)+2*0.0005485799090441",
                  u"96.0646971598181", u"", -2},
        LabelCase{u"Fe^3+", kClassic, u"Fe^3+", u"55.845+-3*0.0005485799090441",
                  u"55.8433542602729", u"", 3},
        LabelCase{u"Cl^-", kClassic, u"Cl^-", u"35.4527+0.0005485799090441", u"35.453248579909",
                  u"", -1},
        LabelCase{u"[Fe(CN)6]4-", kClassic, u"[Fe(CN)6]4-",
                  u"(55.845+(12.0107+14.00674)*6)+4*0.0005485799090441", u"211.951834319636", u"",
                  -4},
        LabelCase{u"[13C]2-", kClassic, u"[13C]2-", u"13.0033548352+2*0.0005485799090441",
                  u"13.0044519950181", u"", -2},
        LabelCase{u"(CuSO4·5H2O)^2+", kClassic, u"(CuSO4·5H2O)^2+",
                  u"(63.546+32.066+15.9994*4+5*(1.00794*2+15.9994))+-2*0.0005485799090441",
                  u"249.684902840182", u"", 2},
        LabelCase{u"H2O^+", kClassic, u"H2O^+", u"1.00794*2+15.9994+-0.0005485799090441",
                  u"18.014731420091", u"", 1},
        LabelCase{u"Xo^+", kClassic, u"Xo^+", u"", u"Xo isn't chemical symbol!", u"Xo", 1},
        // No charge: the design's reading stands.
        LabelCase{u"5^2-", kClassic, u"5^2-", u"5^2+-", u"Syntax error!"},
        LabelCase{u"[2+3]2-", kClassic, u"(2+3)2-", u"(2+3)2+-", u"Syntax error!"},
        LabelCase{u"2*NH4^+", kClassic, u"2*NH4^", u"2*14.00674+1.00794*4^", u"Syntax error!"},
        LabelCase{u"K4[Fe(CN)6]+", kClassic, u"K4(Fe(CN)6)+",
                  u"39.0983*4+(55.845+(12.0107+14.00674)*6)+", u"Syntax error!"},
        LabelCase{u"CuSO4·5H2O^2+", kClassic, u"CuSO4·5H2O^2+",
                  u"63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)^2+", u"Syntax error!"},
        LabelCase{u"2H2O^+", kClassic, u"2H2O^", u"2+1.00794*2+15.9994^", u"Syntax error!"},
        LabelCase{u"NH4^0+", kClassic, u"NH4^0+", u"14.00674+1.00794*4^0+", u"Syntax error!"},
        LabelCase{u"{SO4}2-", kClassic, u"(SO4)2-", u"(32.066+15.9994*4)*2+-", u"Syntax error!"},
        // The sign first is a power, as it always was.
        LabelCase{u"Fe^+3", kClassic, u"Fe^3", u"55.845^3", u"174161.792476125"},
        LabelCase{u"SO4^-2", kClassic, u"SO4^-2", u"32.066+15.9994*4^-2", u"33.0659625"},
        LabelCase{u"NH4^+1", kClassic, u"NH4^1", u"14.00674+1.00794*4^1", u"18.0385"},
        // A bare trailing sign stays a syntax error: «Fe3+» is iron(III) to a chemist.
        LabelCase{u"NH4+", kClassic, u"NH4+", u"14.00674+1.00794*4+", u"Syntax error!"},
        LabelCase{u"Fe3+", kClassic, u"Fe3+", u"55.845*3+", u"Syntax error!"},
        LabelCase{u"Cl-", kClassic, u"Cl-", u"35.4527+-", u"Syntax error!"}),
    RowName<&LabelCase::entry>{});

// The composition of a labelled or charged entry: labels as rows of their own
// after their element's natural row, [2H] and D one row, and for an ion the
// formula before the charge.
TEST(LabelsAndChargesTest, CompositionListsLabelsAfterTheirElements) {
    struct Case {
        std::u16string entry;
        // In the expected order of the rows, with the counts as text because compositionRows
        // writes them so.
        std::vector<std::pair<std::u16string, std::u16string>> rows;  // symbol, atoms
        std::u16string total;
    };
    // Counts of one element are summed over the whole formula: CH3[13C]H2OH has 3+2+1 = 6 H, and
    // C[2H]3OD has 3+1 = 4 D. In [37Cl]Cl the natural row comes first although the label is typed
    // first.
    const Case cases[] = {
        {u"[13C]O2", {{u"[13C]", u"1"}, {u"O", u"2"}}, u"45.0021548352"},
        {u"CH3[13C]H2OH",
         {{u"C", u"1"}, {u"[13C]", u"1"}, {u"H", u"6"}, {u"O", u"1"}},
         u"47.0610948352"},
        {u"C[2H]3OD", {{u"C", u"1"}, {u"D", u"4"}, {u"O", u"1"}}, u"36.06650711276"},
        {u"CH3OD", {{u"C", u"1"}, {u"H", u"3"}, {u"D", u"1"}, {u"O", u"1"}}, u"33.04802177819"},
        {u"[37Cl]Cl", {{u"Cl", u"1"}, {u"[37Cl]", u"1"}}, u"72.41860264"},
        {u"NH4^+", {{u"N", u"1"}, {u"H", u"4"}}, u"18.0385"},
        {u"[SO4]2-", {{u"S", u"1"}, {u"O", u"4"}}, u"96.0636"},
        {u"[Fe(CN)6]4-", {{u"Fe", u"1"}, {u"C", u"6"}, {u"N", u"6"}}, u"211.94964"},
    };
    for (const Case& c : cases) {
        // A default Engine, whose point separator and classic weights the expected totals rely on.
        Engine engine;
        RecordingEntry entry(c.entry);
        RecordingHistory history;
        engine.request(entry, showUnchanged, history);
        // Reads the state that the request left in the engine, so it must follow the request.
        const std::optional<Composition> composition = compositionOfLatest(engine);
        ASSERT_TRUE(composition) << ::testing::PrintToString(c.entry);
        const std::vector<CompositionRow> rows = compositionRows(*composition, u'.');
        // A fatal check, since the loop below indexes both lists by the same i.
        ASSERT_EQ(rows.size(), c.rows.size()) << ::testing::PrintToString(c.entry);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].element, c.rows[i].first) << ::testing::PrintToString(c.entry);
            EXPECT_EQ(rows[i].atoms, c.rows[i].second) << ::testing::PrintToString(c.entry);
        }
        // The total leaves out the electrons: NH4^+ gives 18.0385 here, while its result in the
        // table above is 18.037951420091.
        EXPECT_EQ(resultText(composition->total, u'.'), c.total)
            << ::testing::PrintToString(c.entry);
    }
}

}  // namespace
}  // namespace quorvane
