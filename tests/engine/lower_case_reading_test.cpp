// Letters read another way: which runs change, and into which symbols.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/lower_case_reading.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

// Checks lowerCaseReading, which takes an entry as typed and gives back the text with some letters
// in another case, or nothing when no run reads another way. Each row is tried with both decimal
// separators, on a fresh Engine each time, and must give the same answer. The rows cover small
// letters split into other symbols, the effect of the characters before a run, and entries typed
// in capitals.
struct ReletteringRow {
    std::u16string typed;
    std::u16string reread;  // empty: no run reads another way
    std::string why;
};

// Has to stay in the row's namespace for GoogleTest to find it; without it a failure would not
// name the typed text in a readable way.
void PrintTo(const ReletteringRow& row, std::ostream* out) {
    *out << ::testing::PrintToString(row.typed);
}

class Relettering : public ::testing::TestWithParam<ReletteringRow> {};

TEST_P(Relettering, WritesEachRunAsTheChemistMeantIt) {
    const ReletteringRow& row = GetParam();
    // None of the typed texts holds a decimal separator, so the answer may not depend on which one
    // is set.
    for (const char16_t sep : {u'.', u','}) {
        Engine scratch(sep);
        const std::optional<std::u16string> reread = lowerCaseReading(row.typed, scratch);
        // No reading at all is compared as an empty text, which is how the rows write it.
        EXPECT_EQ(reread.value_or(u""), row.reread) << row.why;
    }
}

// Letters change case and nothing else does: the $ and the blank stay where they were typed. In
// "h2o nacl" just the second run is rewritten, so h2o keeps its small letters. The character
// before a run matters, because a capital there may take the run's first letter: Hcl reads as the
// unknown Hc and becomes HCl, while in Nacl the letters already give Na and Cl. In CAC both Ca+C
// and C+Ac have two symbols, and the one that starts with the one-letter symbol wins.
INSTANTIATE_TEST_SUITE_P(
    Runs, Relettering,
    ::testing::Values(
        ReletteringRow{u"co2", u"CO2", "Co becomes two one-letter symbols"},
        ReletteringRow{u"caco3", u"CaCO3", "only the Co of the run"},
        ReletteringRow{u"hf", u"HF", "Hf as well"},
        ReletteringRow{u"Co2", u"", "typed with its capital, the run is its second letter"},
        ReletteringRow{u"cuso4", u"CuSO4", "the split keeps Cu of the reading in place"},
        ReletteringRow{u"kmno4", u"KMnO4", "Km is lacking: the run is split anew"},
        ReletteringRow{u"hclo4", u"HClO4", "a logarithm made of the run's letters"},
        ReletteringRow{u"clo4", u"ClO4", "a logarithm made of the run's letters"},
        ReletteringRow{u"nacl", u"", "every symbol of the reading is in the table"},
        ReletteringRow{u"Hcl", u"HCl", "the run's first letter completes the lacking Hc"},
        ReletteringRow{u"Nacl", u"", "Na and Cl"},
        ReletteringRow{u"H$cl", u"H$Cl", "a dropped sign between: c still completes Hc"},
        ReletteringRow{u"C o2", u"", "a dropped blank between: o completes Co"},
        ReletteringRow{u"h2o nacl", u"h2o NaCl", "a blank between runs: n would complete On"},
        ReletteringRow{u"H()cl", u"H()Cl", "an empty bracket vanishes: c would complete Hc"},
        ReletteringRow{u"2e+co", u"2e+CO", "an exponent's sign: c would complete Ec"},
        ReletteringRow{u"2*+cl", u"", "a sign that goes leaves the operator before: Cl"},
        ReletteringRow{u"2e5", u"", "the exponent's e has no split"},
        ReletteringRow{u"d2o", u"", "D is never a symbol of a split"},
        ReletteringRow{u"xq", u"", "no split into symbols of the table"},
        ReletteringRow{u"ln2+log100", u"", "a logarithm on its own"},
        ReletteringRow{u"co+no", u"CO+NO", "each run on its own"},
        ReletteringRow{u"NACL", u"NaCl", "capitals holding a lacking A"},
        ReletteringRow{u"HCL", u"HCl", "capitals holding a lacking L"},
        ReletteringRow{u"CACL2", u"CaCl2", "the only split into symbols of the table"},
        ReletteringRow{u"CAC", u"CAc", "a tie goes to the one-letter symbol first"},
        ReletteringRow{u"HE", u"He", "E counts as lacking"},
        ReletteringRow{u"CO2", u"", "every capital is a symbol of the table"},
        ReletteringRow{u"CDCl3", u"", "capitals beside a small letter are typed with care"},
        ReletteringRow{u"CD3OD", u"", "D is deuterium where it is typed as a capital"},
        ReletteringRow{u"ND3", u"", "D is deuterium where it is typed as a capital"},
        ReletteringRow{u"CD2Cl2", u"", "D is deuterium where it is typed as a capital"}),
    RowName<&ReletteringRow::typed>{});

}  // namespace
}  // namespace quorvane
