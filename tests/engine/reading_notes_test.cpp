// Reading notes: each kind's sentence with its other reading, with both decimal
// separators and both weight tables, and the entries that must get none.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/notes/reading_notes.h"
#include "engine/numbers/number_format.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/formula_corpus.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

using testing::RecordingEntry;
using testing::RecordingHistory;
using testing::showUnchanged;

constexpr std::u16string_view kUnitsHint = u"View > Formulas as Units";

struct Settings {
    char16_t decimalSep = u'.';
    AtomicWeights weights = AtomicWeights::Classic;
    bool formulasAsUnits = false;
};

Engine engineWith(const Settings& settings) {
    Engine engine(settings.decimalSep);
    engine.atomicWeights = settings.weights;
    engine.formulasAsUnits = settings.formulasAsUnits;
    return engine;
}

// What the calculation request gives for an entry, as the windows call it.
std::u16string resultOf(const std::u16string& entry, const Settings& settings) {
    Engine engine = engineWith(settings);
    RecordingEntry field(entry);
    RecordingHistory history;
    engine.request(field, showUnchanged, history);
    return engine.workText;
}

struct Observed {
    std::u16string result;
    ReadingNote note;
};

Observed observe(const std::u16string& entry, const Settings& settings) {
    Engine engine = engineWith(settings);
    RecordingEntry field(entry);
    RecordingHistory history;
    engine.request(field, showUnchanged, history);
    NoteFinder finder;
    return {engine.workText, finder.find(engine, entry, engine.workText)};
}

std::u16string textOf(const ReadingNote& note) {
    return noteText(note, showUnchanged, kUnitsHint, u" ");
}

std::vector<std::u16string> othersOf(const ReadingNote& note) {
    std::vector<std::u16string> others;
    for (const NoteSentence& sentence : note.sentences) others.push_back(sentence.otherEntry);
    return others;
}

// The same text with "," as the decimal separator: every "." between digits.
std::u16string withComma(std::u16string text) {
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        if (text[i] == u'.' && digit(text[i - 1]) && digit(text[i + 1])) text[i] = u',';
    }
    return text;
}

struct NoteRow {
    std::u16string entry;
    std::u16string result;               // the entry's own result
    std::u16string note;                 // the sentences, joined by one blank
    std::vector<std::u16string> others;  // each sentence's other reading, as shown
    bool formulasAsUnits = false;
    std::string separator = ".";
};

void PrintTo(const NoteRow& row, std::ostream* out) {
    *out << ::testing::PrintToString(row.entry) << " with " << row.separator;
}

// Each row as written, and again with "," as the decimal separator.
std::vector<NoteRow> withBothSeparators(const std::vector<NoteRow>& rows) {
    std::vector<NoteRow> both = rows;
    for (NoteRow row : rows) {
        row.separator = ",";
        row.result = withComma(row.result);
        row.note = withComma(row.note);
        for (std::u16string& other : row.others) other = withComma(other);
        both.push_back(std::move(row));
    }
    return both;
}

using NoteRowName = RowName<&NoteRow::entry, &NoteRow::separator>;

class NoteTable : public ::testing::TestWithParam<NoteRow> {};

TEST_P(NoteTable, NamesTheReadingAndTheOtherOne) {
    const NoteRow& row = GetParam();
    const Settings settings{row.separator == "," ? u',' : u'.', AtomicWeights::Classic,
                            row.formulasAsUnits};
    const Observed observed = observe(row.entry, settings);
    EXPECT_EQ(observed.result, row.result);
    EXPECT_EQ(textOf(observed.note), row.note);
    EXPECT_EQ(othersOf(observed.note), row.others);
    // Each other reading gives what the note says when it is calculated.
    for (const NoteSentence& sentence : observed.note.sentences) {
        if (sentence.kind == NoteKind::ElementByElement) {
            Settings asUnits = settings;
            asUnits.formulasAsUnits = true;
            EXPECT_EQ(resultOf(row.entry, asUnits), sentence.otherResult);
        } else {
            EXPECT_EQ(resultOf(sentence.otherEntry, settings), sentence.otherResult);
        }
    }
}

// Kind 1.
const std::vector<NoteRow> kLowerCase = {
    {u"co2", u"117.8664", u"Read as Co2; CO2 gives 44.0095.", {u"CO2"}},
    {u"no", u"259", u"Read as No; NO gives 30.00614.", {u"NO"}},
    {u"hf", u"178.49", u"Read as Hf; HF gives 20.0063432.", {u"HF"}},
    {u"h3po4", u"839.02382", u"Read as H3Po4; H3PO4 gives 97.995181.", {u"H3PO4"}},
    {u"caco3", u"216.8776", u"Read as CaCo3; CaCO3 gives 100.0869.", {u"CaCO3"}},
    {u"ca3(po4)2", u"1792.234", u"Read as Ca3(Po4)2; Ca3(PO4)2 gives 310.176722.", {u"Ca3(PO4)2"}},
    {u"h2so4", u"So isn't chemical symbol!", u"Read as H2So4; H2SO4 gives 98.07948.", {u"H2SO4"}},
    {u"cuso4", u"So isn't chemical symbol!", u"Read as CuSo4; CuSO4 gives 159.6096.", {u"CuSO4"}},
    {u"kmno4", u"Km isn't chemical symbol!", u"Read as KmNo4; KMnO4 gives 158.033949.", {u"KMnO4"}},
    {u"hclo4", u"Hc isn't chemical symbol!", u"Read as Hclog; HClO4 gives 100.45824.", {u"HClO4"}},
    // All capitals that hold a letter the table lacks.
    {u"NACL", u"A isn't chemical symbol!", u"Read as NACL; NaCl gives 58.44247.", {u"NaCl"}},
    {u"HCL", u"L isn't chemical symbol!", u"Read as HCL; HCl gives 36.46064.", {u"HCl"}},
    // A run after a capital: its first letter completes the capital's symbol.
    {u"Hcl", u"Hc isn't chemical symbol!", u"Read as HcL; HCl gives 36.46064.", {u"HCl"}},
    // Several runs change together; the other kinds read the changed letters.
    {u"co+no", u"317.9332", u"Read as Co+No; CO+NO gives 58.01624.", {u"CO+NO"}},
    // The other reading is what its button calculates: the text as shown, here
    // without the "+" that the bracket took as typed.
    {u"[+)co", u"+58.9332", u"Read as ()Co; ()CO gives 28.0101.", {u"()CO"}},
    // A factor before: each reading is calculated with the current settings.
    {u"2*co2", u"235.7328", u"Read as 2*Co2; 2*CO2 gives 56.0202.", {u"2*CO2"}},
    {u"2*co2", u"235.7328", u"Read as 2*Co2; 2*CO2 gives 88.019.", {u"2*CO2"}, true},
};
INSTANTIATE_TEST_SUITE_P(LowerCase, NoteTable, ::testing::ValuesIn(withBothSeparators(kLowerCase)),
                         NoteRowName{});

// Kinds 2 to 6.
const std::vector<NoteRow> kSlips = {
    {u"CuSO4.5H2O",
     u"185.62458",
     u"4.5 is read as one number; as a hydrate, CuSO4·5H2O gives 249.686.",
     {u"CuSO4·5H2O"}},
    {u"Na2CO3.10H2O",
     u"125.60366",
     u"3.10 is read as one number; as a hydrate, Na2CO3·10H2O gives 286.14124.",
     {u"Na2CO3·10H2O"}},
    {u"CuSO4 5H2O",
     u"833.60028",
     u"The blank is dropped, so 45 is read as one count; as a hydrate, CuSO4·5H2O gives "
     u"249.686.",
     {u"CuSO4·5H2O"}},
    {u"NaCl 2H2O",
     u"111.91045",
     u"The blank is dropped, so 2 is read as the count of Cl; as a hydrate, NaCl·2H2O gives "
     u"94.47303.",
     {u"NaCl·2H2O"}},
    {u"NaCl  2 H2O",
     u"111.91045",
     u"The blanks are dropped, so 2 is read as the count of Cl; as a hydrate, NaCl·2H2O gives "
     u"94.47303.",
     {u"NaCl·2H2O"}},
    {u"Ca(OH) 2H2O",
     u"92.10796",
     u"The blank is dropped, so 2 is read as the count of (OH); as a hydrate, Ca(OH)·2H2O gives "
     u"93.1159.",
     {u"Ca(OH)·2H2O"}},
    {u"CuSO4 5H2O 2NH3",
     u"866.63024",
     u"The blanks are dropped, so 45 is read as one count and 2 is read as the count of O; as a "
     u"hydrate, CuSO4·5H2O·2NH3 gives 283.74712.",
     {u"CuSO4·5H2O·2NH3"}},
    {u"CuSO4*5H2O",
     u"433.61528",
     u"The \"*\" multiplies one element; as a hydrate, CuSO4·5H2O gives 249.686.",
     {u"CuSO4·5H2O"}},
    {u"C6H5-CH3",
     u"68.11702",
     u"The \"-\" subtracts; without it, C6H5CH3 gives 92.13842. Read element by element; as "
     u"formula units: 62.06938 (View > Formulas as Units).",
     {u"C6H5CH3", u""}},
    {u"CH3-CH2-OH",
     u"-9.95176",
     u"Each \"-\" subtracts; without them, CH3CH2OH gives 46.06844.",
     {u"CH3CH2OH"}},
    {u"Fe(III)",
     u"436.55841",
     u"(III) is read as element symbols; without it, Fe gives 55.845.",
     {u"Fe"}},
    {u"Fe(III)Cl3",
     u"542.91651",
     u"(III) is read as element symbols; without it, FeCl3 gives 162.2031.",
     {u"FeCl3"}},
    // A numeral typed in small letters: kind 6 reads kind 1's reading.
    {u"fe(iii)",
     u"Ii isn't chemical symbol!",
     u"Read as Fe(IiI); Fe(III) gives 436.55841. (III) is read as element symbols; without it, "
     u"Fe gives 55.845.",
     {u"Fe(III)", u"Fe"}},
};
INSTANTIATE_TEST_SUITE_P(TypingSlips, NoteTable, ::testing::ValuesIn(withBothSeparators(kSlips)),
                         NoteRowName{});

// Kind 7, and kinds 4 and 5 beside it.
const std::vector<NoteRow> kElementByElement = {
    {u"2*H2O",
     u"20.03116",
     u"Read element by element; as formula units: 36.03056 (View > Formulas as Units).",
     {u""}},
    {u"2H2O",
     u"20.01528",
     u"Read element by element; as formula units: 36.03056 (View > Formulas as Units).",
     {u""}},
    {u"NaCl*2",
     u"93.89517",
     u"Read element by element; as formula units: 116.88494 (View > Formulas as Units).",
     {u""}},
    {u"2.5/NaCl",
     u"35.5614440196226",
     u"Read element by element; as formula units: 0.0427771105499134 (View > Formulas as "
     u"Units).",
     {u""}},
    {u"0.1*0.25*CuSO4·5H2O",
     u"187.72865",
     u"Read element by element; as formula units: 6.24215 (View > Formulas as Units).",
     {u""}},
    {u"H2SO4-H2O",
     u"112.063",
     u"The \"-\" subtracts; without it, H2SO4H2O gives 116.09476. Read element by element; as "
     u"formula units: 80.0642 (View > Formulas as Units).",
     {u"H2SO4H2O", u""}},
    // A charge read by another kind's reading is not the entry's: this entry
    // ends in no charge, so its other reading has no electrons.
    {u"[SO4]2- 2H2O",
     u"208.14248",
     u"Read element by element; as formula units: 156.09664 (View > Formulas as Units).",
     {u""}},
    // Only while formulas as units are off.
    {u"2H2O", u"36.03056", u"", {}, true},
    {u"H2SO4-H2O",
     u"80.0642",
     u"The \"-\" subtracts; without it, H2SO4H2O gives 116.09476.",
     {u"H2SO4H2O"},
     true},
};
INSTANTIATE_TEST_SUITE_P(ElementByElement, NoteTable,
                         ::testing::ValuesIn(withBothSeparators(kElementByElement)), NoteRowName{});

// Entries whose reading is what a chemist means, or whose other reading gives
// nothing better.
const std::vector<NoteRow> kNone = {
    {u"nacl", u"58.44247", u"", {}},
    {u"sio2", u"60.0843", u"", {}},
    {u"fe2o3", u"159.6882", u"", {}},
    {u"nicl2", u"129.5988", u"", {}},
    {u"cuo", u"79.5454", u"", {}},
    {u"Co2", u"117.8664", u"", {}},
    {u"ln2", u"0.693147180559945", u"", {}},
    {u"2*log100", u"4", u"", {}},
    {u"1e5", u"1E5", u"", {}},
    {u"Fe0.95O", u"69.05215", u"", {}},
    {u"La0.7Sr0.3MnO3", u"226.456099", u"", {}},
    {u"(1+1)-(2)", u"0", u"", {}},
    {u"H2O-(2)", u"16.01528", u"", {}},
    {u"Fe2(SO4)3", u"399.8808", u"", {}},
    {u"H2SO4", u"98.07948", u"", {}},
    {u"K4[Fe(CN)6]", u"368.34284", u"", {}},
    {u"2+3", u"5", u"", {}},
    {u"(CuSO4·5H2O)*2", u"499.372", u"", {}},
    {u"2^H2O", u"20.0214750447168", u"", {}},
    {u"NaCl/H2O", u"109.336016042423", u"", {}},
    {u"ln(H2O)", u"2.89122028668266", u"", {}},
    // Blanks between numbers alone are not counts.
    {u"(2) 3(4)", u"10", u"", {}},
    {u"2 3(4)", u"27", u"", {}},
};
INSTANTIATE_TEST_SUITE_P(NoNote, NoteTable, ::testing::ValuesIn(withBothSeparators(kNone)),
                         NoteRowName{});

// Today's weights: the same readings, each calculated with today's table.
struct TodayRow {
    std::u16string entry;
    std::u16string note;
};

void PrintTo(const TodayRow& row, std::ostream* out) {
    *out << ::testing::PrintToString(row.entry);
}

class TodaysWeights : public ::testing::TestWithParam<TodayRow> {};

TEST_P(TodaysWeights, CalculateTheOtherReadingsWithThatTable) {
    const TodayRow& row = GetParam();
    const Settings today{u'.', AtomicWeights::Iupac2024};
    EXPECT_EQ(textOf(observe(row.entry, today).note), row.note);
    Settings todayComma = today;
    todayComma.decimalSep = u',';
    EXPECT_EQ(textOf(observe(row.entry, todayComma).note), withComma(row.note));
}

// Results summed by hand from tests/data/atomic_weights_2024.tsv (H 1.008,
// C 12.011, O 15.999, S 32.06, Cu 63.546, Co 58.933194).
INSTANTIATE_TEST_SUITE_P(
    HandSums, TodaysWeights,
    ::testing::Values(
        TodayRow{u"co2", u"Read as Co2; CO2 gives 44.009."},
        TodayRow{u"h2so4", u"Read as H2So4; H2SO4 gives 98.072."},
        TodayRow{u"CuSO4.5H2O",
                 u"4.5 is read as one number; as a hydrate, CuSO4·5H2O gives 249.677."},
        TodayRow{u"C6H5-CH3",
                 u"The \"-\" subtracts; without it, C6H5CH3 gives 92.141. Read element by "
                 u"element; as formula units: 62.071 (View > Formulas as Units)."},
        TodayRow{u"2H2O",
                 u"Read element by element; as formula units: 36.03 (View > Formulas as "
                 u"Units)."}),
    RowName<&TodayRow::entry>{});

// Every row of the tables: with today's table the same kinds point at the same
// other readings, each calculated with that table.
TEST(TodaysWeights, GiveEveryTableItsOtherReadingsWithThatTable) {
    const Settings today{u'.', AtomicWeights::Iupac2024};
    for (const auto* table : {&kLowerCase, &kSlips, &kElementByElement}) {
        for (const NoteRow& row : *table) {
            if (row.formulasAsUnits) continue;
            const Observed classic = observe(row.entry, {});
            const Observed observed = observe(row.entry, today);
            ASSERT_EQ(observed.note.sentences.size(), classic.note.sentences.size())
                << ::testing::PrintToString(row.entry);
            for (std::size_t i = 0; i < observed.note.sentences.size(); ++i) {
                const NoteSentence& sentence = observed.note.sentences[i];
                EXPECT_EQ(sentence.kind, classic.note.sentences[i].kind);
                EXPECT_EQ(sentence.otherEntry, classic.note.sentences[i].otherEntry);
                const std::u16string recalculated =
                    sentence.kind == NoteKind::ElementByElement
                        ? resultOf(row.entry, {u'.', AtomicWeights::Iupac2024, true})
                        : resultOf(sentence.otherEntry, today);
                EXPECT_EQ(sentence.otherResult, recalculated);
            }
        }
    }
}

// The results in a sentence are shown as the results are; the sentences of a
// note are joined as the caller asks.
TEST(NoteText, ShowsResultsInTheFormatAndJoinsTheSentences) {
    const Observed observed = observe(u"C6H5-CH3", {});
    const ResultFormatter twoDecimals = [](const std::u16string& result) {
        return formatResult(result, NumberFormat::General, 2, false, u'.', Separators{}).text;
    };
    EXPECT_EQ(noteText(observed.note, twoDecimals, u"--formula-units", u"\n"),
              u"The \"-\" subtracts; without it, C6H5CH3 gives 92.14.\n"
              u"Read element by element; as formula units: 62.07 (--formula-units).");
    EXPECT_EQ(sentenceText(observed.note.sentences.at(0), showUnchanged, kUnitsHint),
              u"The \"-\" subtracts; without it, C6H5CH3 gives 92.13842.");
    EXPECT_EQ(noteText(ReadingNote{}, showUnchanged, kUnitsHint, u" "), u"");
}

// One finder serves entry after entry, whatever settings each comes with.
TEST(NoteFinder, FollowsTheSettingsOfEachCall) {
    NoteFinder finder;
    Engine classic = engineWith({});
    Engine comma = engineWith({u',', AtomicWeights::Iupac2024});
    EXPECT_EQ(textOf(finder.find(classic, u"co2", u"117.8664")),
              u"Read as Co2; CO2 gives 44.0095.");
    EXPECT_EQ(textOf(finder.find(comma, u"co2", u"117,866388")), u"Read as Co2; CO2 gives 44,009.");
    EXPECT_EQ(textOf(finder.find(classic, u"H2O", u"18.01528")), u"");
}

// Length alone does not hide a note: blanks are dropped before anything is
// calculated, and only a text too long for the evaluator has no number.
TEST(NoteFinder, LooksAtLongEntriesByWhatTheyCalculate) {
    const std::u16string blanks(40000, u' ');
    EXPECT_EQ(textOf(observe(u"co2" + blanks, {}).note), u"Read as Co2; CO2 gives 44.0095.");
    std::u16string sum;
    while (sum.size() < 40000) sum += u"2*H2O+";
    sum += u"1";
    const Observed tooLong = observe(sum, {});
    EXPECT_EQ(tooLong.result, u"Syntax error!");
    EXPECT_EQ(textOf(tooLong.note), u"");
}

// Every compound of the corpus as written reads as it is meant.
TEST(NoNote, ForAnyFormulaOfTheCorpus) {
    const auto compounds = testing::readCompounds(QUORVANE_FORMULAS_TSV);
    ASSERT_GT(compounds.size(), 3000u);
    const Settings settings[] = {{u'.', AtomicWeights::Classic, false},
                                 {u',', AtomicWeights::Classic, false},
                                 {u'.', AtomicWeights::Iupac2024, false},
                                 {u'.', AtomicWeights::Classic, true}};
    for (const Settings& setting : settings) {
        for (const auto& compound : compounds) {
            const std::u16string entry(compound.formula.begin(), compound.formula.end());
            EXPECT_EQ(textOf(observe(entry, setting).note), u"") << compound.formula;
        }
    }
}

// Arithmetic without letters has nothing to read another way, however it is
// written: numbers with either separator, blanks, operators and brackets.
TEST(NoNote, ForArithmeticWithoutLetters) {
    std::mt19937 random(18);
    const std::u16string_view pieces[] = {u"0", u"1",  u"2",  u"5",  u"9", u"12", u"0.5", u"3,25",
                                          u".", u",",  u" ",  u"  ", u"+", u"-",  u"*",   u"/",
                                          u"^", u"**", u"--", u"(",  u")", u"[",  u"]"};
    int checked = 0;
    for (int i = 0; i < 4000; ++i) {
        std::u16string entry;
        const int length = 1 + static_cast<int>(random() % 14);
        for (int k = 0; k < length; ++k) entry += pieces[random() % std::size(pieces)];
        if (entry.find(u'e') != std::u16string::npos) continue;  // letters only in exponents
        const Settings setting{random() % 2 ? u',' : u'.'};
        EXPECT_EQ(textOf(observe(entry, setting).note), u"") << ::testing::PrintToString(entry);
        ++checked;
    }
    EXPECT_GT(checked, 3000);
}

}  // namespace
}  // namespace quorvane
