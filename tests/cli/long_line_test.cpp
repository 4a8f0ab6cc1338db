// Very long lines are calculated in pieces to bound memory; every record must
// still be what the engine's request gives for the whole line.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "engine/passes/engine.h"
#include "files/text_decoding.h"
#include "support/formula_corpus.h"

namespace {

// Longer than the command line's threshold for calculating in pieces (64 Ki
// characters), so that every line here is cut several times.
constexpr std::size_t kLongLine = 200'000;

// The whole-line reference: the engine's one request, as the window runs it.
struct ReferenceField final : quorvane::EntryField {
    // The request starts from this text, and setText writes back to the same member, so a later
    // text() returns whatever the engine last put there.
    std::u16string value;
    std::u16string text() const override { return value; }
    void setText(const std::u16string& text) override { value = text; }
    // The caret is reported at the end of the text, counted in UTF-16 units; setCaretPosition is
    // ignored, so a move by the engine has no effect here.
    int caretPosition() const override { return int(value.size()); }
    void setCaretPosition(int) override {}
    void setSelectionLength(int) override {}
    void setToolTip(const std::u16string&) override {}
    void giveFocus() override {}
    void repaintNow() override {}
};

// Keeps only the latest append, which is enough because wholeLineRecord makes one request for each
// object. Without an append both strings stay empty and the record would read " = ".
struct ReferenceHistory final : quorvane::History {
    std::u16string entry, result;
    void append(const std::u16string& e, const std::u16string& r) override {
        entry = e;
        result = r;
    }
};

// The defaults stand for a run with no option but --raw, which is what the standard input test
// compares against.
struct Settings {
    // Narrowed to char when the command line is built, so it has to be an ASCII character.
    char16_t decimalSep = u'.';
    bool formulaUnits = false;
    bool weights2024 = false;
};

// Builds the output line that one request for the whole of `line` gives: entry, " = ", result and
// a line feed. Each call makes its own engine, so no setting or state passes from one record to
// the next.
std::string wholeLineRecord(const std::string& line, Settings settings = {}) {
    quorvane::Engine engine(settings.decimalSep);
    engine.formulasAsUnits = settings.formulaUnits;
    if (settings.weights2024) engine.atomicWeights = quorvane::AtomicWeights::Iupac2024;
    ReferenceField field;
    // Only the text before the first "=" is the entry: "h2so4 = 98" puts "h2so4 " in the field.
    // Without an "=", find returns npos and substr takes the whole line.
    quorvane::decodeUtf8(line.substr(0, line.find('=')), field.value);
    ReferenceHistory history;
    // The callback hands its text back unchanged; the runs compared with this record all use
    // --raw.
    engine.request(
        field, [](const std::u16string& text) { return text; }, history);
    std::string record;
    quorvane::appendUtf8(history.entry, record);
    record += " = ";
    quorvane::appendUtf8(history.result, record);
    return record + "\n";
}

// Appends whole units until `length` bytes are reached, so the text can be longer than asked:
// "H2O" for 200,000 gives 66,667 copies, 200,001 bytes. An empty unit would never end the loop.
std::string repeated(const std::string& unit, std::size_t length) {
    std::string text;
    while (text.size() < length) text += unit;
    return text;
}

// Keeps the order of the corpus, so formulaSum gives the same line on each run.
std::vector<std::string> formulas() {
    std::vector<std::string> list;
    for (const auto& compound : quorvane::testing::readCompounds(QUORVANE_FORMULAS_TSV)) {
        list.push_back(compound.formula);
    }
    return list;
}

// Text made of the characters the normalizer's rules turn on, so that cuts fall
// beside every kind of neighbour ("lo", "ln", "**", "E+", "--", brackets, blanks).
std::string ruleSoup(unsigned seed, std::size_t length) {
    static const std::vector<std::string> pieces = {
        "l", "o", "n", "lo", "ln", "E",   "e",     "E+",   "+",  "-",  "--",  "*",  "**",
        "/", "^", "(", ")",  "()", "[",   "]",     "{",    "}",  ".",  ",",   " ",  "\t",
        "$", "<", ">", ":",  "H",  "h",   "O",     "Na",   "cl", "C",  "Xo",  "2",  "10",
        "7", "0", "a", "Se", "b",  "log", "[13C]", "[2h]", "D",  "^+", "]2-", "^3-"};
    // A fixed seed repeats the text within one standard library. The distribution's algorithm is
    // left to the implementation, so another library may give other text; the test still holds,
    // since the expected record is computed from the same line.
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // No piece holds "=", so the whole soup is the entry. The longest piece has five characters,
    // so the text runs at most four past `length`.
    std::string text;
    while (text.size() < length) text += pieces[pick(random)];
    return text;
}

struct LongLineCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Must hold no line break: the test puts it between two short lines and expects exactly one
    // record for it.
    std::string line;
};

// GoogleTest finds this by the type's namespace. Without it, the parameter would be shown as the
// raw bytes of the struct.
void PrintTo(const LongLineCase& test, std::ostream* out) {
    *out << test.name;
}

class LongLine : public testing::TestWithParam<LongLineCase> {};

TEST_P(LongLine, GivesTheWholeLineRecord) {
    TemporaryFolder folder;
    // Short lines around it, which go to the other threads, keep their places.
    const std::string task = folder.write("long.tsk", "NaCl\r\n" + GetParam().line + "\r\nH2O\r\n");
    // The first entry is the plain run; each of the others changes one setting, so a failure
    // points to that setting.
    const std::vector<Settings> settingsTried = {
        {u'.', false, false}, {u',', false, false}, {u'.', true, false}, {u'.', false, true}};
    for (const Settings& settings : settingsTried) {
        // The separator has to stay third, because the failure message below prints arguments[2].
        std::vector<std::string> arguments = {"--raw", "--decimal-sep",
                                              std::string(1, char(settings.decimalSep))};
        if (settings.formulaUnits) arguments.push_back("--formula-units");
        if (settings.weights2024) arguments.insert(arguments.end(), {"--weights", "2024"});
        arguments.push_back(task);
        const CliRun run = runCli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The task ends its lines with "\r\n", but the records end with "\n" alone.
        const std::string expected = wholeLineRecord("NaCl", settings) +
                                     wholeLineRecord(GetParam().line, settings) +
                                     wholeLineRecord("H2O", settings);
        // Compared whole but reported briefly: the records are long.
        EXPECT_TRUE(run.out == expected)
            << arguments[2] << (settings.formulaUnits ? " formula units" : "")
            << (settings.weights2024 ? " 2024" : "") << ": got " << run.out.size()
            << " bytes ending \""
            << run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 80))
            << "\", expected " << expected.size() << " bytes ending \""
            << expected.substr(expected.size() - std::min<std::size_t>(expected.size(), 80))
            << "\"";
    }
}

// Goes round the corpus until the text is long enough, so the list must not be empty. Each formula
// is followed by "+", and the closing "1" gives the last "+" its operand.
std::string formulaSum(std::size_t length) {
    const std::vector<std::string> list = formulas();
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i) text += list[i % list.size()] + "+";
    return text + "1";
}

// Units that end in an operator mostly get a closing operand, as the "1" after "1+2*";
// LowerCaseFormulas keeps its trailing "-", so that line ends in an operator.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongLine,
    testing::Values(
        LongLineCase{"RepeatedFormula", repeated("H2O", kLongLine)},
        LongLineCase{"RealFormulasAdded", formulaSum(kLongLine)},
        LongLineCase{"Arithmetic", repeated("1+2*", kLongLine) + "1"},
        LongLineCase{"BracketsAndLogarithms", repeated("Ca(OH)2*(2+3)/ln(5)-log(2)", kLongLine)},
        LongLineCase{"UnknownSymbolAtTheStart", "Xo" + repeated("H2O", kLongLine)},
        LongLineCase{"UnknownSymbolNearTheEnd", repeated("H2SO4", kLongLine) + "NaXo2"},
        LongLineCase{"UnknownSymbolAfterACut", repeated("H2O", kLongLine) + "Q" + repeated("2", 9)},
        LongLineCase{"BlanksBeforeAShortEntry", std::string(kLongLine, ' ') + "h2so4 = 98"},
        LongLineCase{"BlanksAroundAnExpression", std::string(kLongLine / 2, ' ') + "(2+3)*ln(10)" +
                                                     std::string(kLongLine / 2, ' ')},
        LongLineCase{"NoPlaceToCut", repeated("lon", kLongLine)},
        LongLineCase{"LowerCaseFormulas", repeated("h2o+nacl-", kLongLine)},
        LongLineCase{"Hydrates", repeated("CuSO4\u00B75H2O+", kLongLine) + "1"},
        LongLineCase{"HydrateWithAnUnknownSymbolLate",
                     repeated("2H2O+NaCl*3-", kLongLine) + "CuSO4\u22C5Xo"},
        LongLineCase{"BlanksAroundAHydrate",
                     std::string(kLongLine, ' ') + "3CuSO4\u2022 5H2O" + std::string(99, '\t')},
        // The ")" that closes a negation after "^" or "/" goes after an operand
        // that blanks may keep far away, beyond a cut.
        LongLineCase{"NegatedOperandBeyondBlanks", "2^--" + std::string(kLongLine, ' ') + "3"},
        LongLineCase{"NegatedBracketAcrossACut", "2/--(" + std::string(kLongLine / 2, ' ') + "1" +
                                                     std::string(kLongLine / 2, ' ') + "+1)^2+3"},
        LongLineCase{"DecimalNumbers", repeated("1.5*2,25+", kLongLine) + "0"},
        // Isotope labels are never cut; a charge is read of the whole line only.
        LongLineCase{"IsotopeLabels", repeated("[13C]H3[2H]2+", kLongLine) + "[14C]"},
        LongLineCase{"IsotopeLabelsInOneFormula", repeated("C[13C]2H5[37Cl]", kLongLine)},
        LongLineCase{"ChargeAfterBlanks", std::string(kLongLine, ' ') + "NH4^+"},
        LongLineCase{"BracketChargeAfterBlanks", "[" + std::string(kLongLine, ' ') + "SO4]2-  "},
        LongLineCase{"ChargedLongFormula", repeated("C[13C]H2D", kLongLine) + "^3+"},
        LongLineCase{"ChargeOnTheLastFormulaOnly", repeated("H2O+", kLongLine) + "NH4^+"},
        LongLineCase{"RuleSoup1", ruleSoup(1, kLongLine)},
        LongLineCase{"RuleSoup2", ruleSoup(2, kLongLine)},
        LongLineCase{"RuleSoup3", ruleSoup(3, kLongLine)},
        LongLineCase{"RuleSoupWithoutUnknownSymbols",
                     [] {
                         // Swaps one character for another, so the length stays. "Xo" becomes
                         // "Ho", "Na" becomes "NH" and "[2h]" becomes "[2H]", while "ln" and "log"
                         // are untouched.
                         std::string text = ruleSoup(4, kLongLine);
                         for (char& c : text) {
                             if (c == 'X' || c == 'a' || c == 'b' || c == 'h') c = 'H';
                         }
                         return text;
                     }()}),
    [](const testing::TestParamInfo<LongLineCase>& info) { return info.param.name; });

// The pieces are written as they are made: on standard input too, in order
// among the short lines around them.
TEST(LongLineOnStandardInput, KeepsItsPlaceAmongShortLines) {
    // 50,000 copies of NaCl fill the length exactly, so the unknown symbol stands in the last two
    // characters, after all the valid formulas.
    const std::string line = repeated("NaCl", kLongLine) + "Xo";
    const CliRun run = runCli({"--raw"}, "H2O\n" + line + "\n2+3\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out == wholeLineRecord("H2O") + wholeLineRecord(line) + wholeLineRecord("2+3"));
}

}  // namespace
