// The chemist's notation through the command line: hydrate dots in every
// encoding, --formula-units and --weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/formula_corpus.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace {

// One run of the program: its arguments, its standard input and the whole of its standard output.
// Rows that pass their entries with -e leave the input empty.
struct NotationCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string expected;
};

class Notation : public testing::TestWithParam<NotationCase> {};

// Exit code 0 and an empty error stream are asked of every row, also of the one whose entry starts
// with a dot: its "Syntax error!" is a result on standard output, not a failure of the run.
TEST_P(Notation, CalculatesAsTheOptionsSay) {
    const CliRun run = runCli(GetParam().arguments, GetParam().input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GetParam().expected);
}

// The literals are split after the dot because a hex escape takes in every hex digit that follows:
// "\xB75" would be one escape, not a dot and a 5. Output is UTF-8 whatever the input was, so the
// byte 0xB7 comes back as C2 B7. CuSO4·5H2O is 159.6096 + 5 * 18.01528 = 249.686. Without formula
// units the 2 of "2H2O" is simply added, 2 + 18.01528 = 20.01528; with them it multiplies the
// formula, giving 36.03056.
INSTANTIATE_TEST_SUITE_P(
    Cases, Notation,
    testing::Values(
        // The dot as UTF-8 (U+00B7, U+2022, U+2219, U+22C5) and as Windows-1252 (0xB7, 0x95).
        NotationCase{{},
                     "CuSO4\xC2\xB7"
                     "5H2O\n",
                     "CuSO4\xC2\xB7"
                     "5H2O = 249.686\n"},
        NotationCase{{},
                     "CuSO4\xE2\x80\xA2"
                     "5H2O\nCuSO4\xE2\x88\x99"
                     "5H2O\nCuSO4\xE2\x8B\x85"
                     "5H2O\n",
                     "CuSO4\xE2\x80\xA2"
                     "5H2O = 249.686\nCuSO4\xE2\x88\x99"
                     "5H2O = 249.686\n"
                     "CuSO4\xE2\x8B\x85"
                     "5H2O = 249.686\n"},
        NotationCase{{},
                     "CuSO4\xB7"
                     "5H2O\r\nNa2CO3\x95"
                     "10H2O\r\n",
                     "CuSO4\xC2\xB7"
                     "5H2O = 249.686\nNa2CO3\xE2\x80\xA2"
                     "10H2O = 286.14124\n"},
        NotationCase{{"-e",
                      "CuSO4\xC2\xB7"
                      "5H2O\xC2\xB7H2O"},
                     "",
                     "CuSO4\xC2\xB7"
                     "5H2O\xC2\xB7H2O = 267.70128\n"},
        NotationCase{{"--decimal-sep", ",", "-e",
                      "CaSO4\xC2\xB7"
                      "0,5H2O"},
                     "",
                     "CaSO4\xC2\xB7"
                     "0,5H2O = 145,14924\n"},
        NotationCase{{"-e", "\xC2\xB7H2O"}, "", "\xC2\xB7H2O = Syntax error!\n"},
        // Formulas as units: off unless asked for.
        NotationCase{{"-e", "2H2O", "-e", "NaCl*2"}, "", "2H2O = 20.01528\nNaCl*2 = 93.89517\n"},
        NotationCase{{"--formula-units", "-e", "2H2O", "-e", "NaCl*2", "-e", "H2SO4-H2O", "-e",
                      "3CuSO4\xC2\xB7"
                      "5H2O"},
                     "",
                     "2H2O = 36.03056\nNaCl*2 = 116.88494\nH2SO4-H2O = 80.0642\n"
                     "3CuSO4\xC2\xB7"
                     "5H2O = 749.058\n"},
        NotationCase{{"--formula-units", "--decimal-sep", ",", "-e", "0.25*NaCl"},
                     "",
                     "0,25*NaCl = 14,6106175\n"},
        NotationCase{{"--formula-units", "--tsv", "-e", "NaCl/H2O"},
                     "",
                     "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\n"
                     "NaCl/H2O\tNaCl/H2O\t(22.98977+35.4527)/(1.00794*2+15.9994)\t"
                     "3.24405005084573\t\n"},
        // Today's atomic weights, and the classic table by name.
        NotationCase{{"--weights", "2024", "-e", "H2SO4"}, "", "H2SO4 = 98.072\n"},
        NotationCase{{"--weights=classic", "-e", "H2SO4"}, "", "H2SO4 = 98.07948\n"},
        NotationCase{{"--weights", "2024", "--tsv", "-e", "H2O"},
                     "",
                     "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\n"
                     "H2O\tH2O\t1.008*2+15.999\t18.015\t\n"},
        NotationCase{{"--weights", "2024", "--formula-units", "-e", "2H2O"}, "", "2H2O = 36.03\n"}),
    (RowName<&NotationCase::arguments, &NotationCase::input>{}));

TEST(Notation, BadWeightsAreBadOptions) {
    // The empty value is refused like an unknown one, and "Classic" shows that the name is matched
    // with its case.
    for (const char* value : {"", "2021", "Classic", "iupac"}) {
        const CliRun run = runCli({"--weights", value, "-e", "H2O"});
        EXPECT_EQ(run.exitCode, 2) << value;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "quorvane-cli: --weights takes classic or 2024, not '" +
                               std::string(value) +
                               "'\nTry 'quorvane-cli --help' for more information.\n");
    }
    // A switch given a value is refused with the same exit code 2, not taken as switched on.
    const CliRun run = runCli({"--formula-units=yes", "-e", "H2O"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("'--formula-units' doesn't allow an argument"), std::string::npos)
        << run.err;
}

TEST(Notation, HelpListsTheOptions) {
    const std::string help = runCli({"--help"}).out;
    // The line feed and six blanks tie the name to the start of its own help line, so a mention
    // inside another description does not count. The blank after it keeps a longer option name
    // from matching.
    EXPECT_NE(help.find("\n      --formula-units "), std::string::npos) << help;
    EXPECT_NE(help.find("\n      --weights TABLE "), std::string::npos) << help;
    EXPECT_NE(help.find("CuSO4\xC2\xB7"
                        "5H2O"),
              std::string::npos)
        << help;
}

using quorvane::testing::Compound;

// Rows keep the order of the corpus; the test of today's weights pairs them with results by
// position.
std::vector<Compound> compounds() {
    return quorvane::testing::readCompounds(QUORVANE_FORMULAS_TSV);
}

// The results of a run of history lines ("entry = result"), in order.
std::vector<std::string> results(const std::string& out) {
    // Takes what follows the last " = " of each line, so "2H2O = 36.03056" gives "36.03056". Each
    // line must hold that separator, because its position is used without a check.
    std::vector<std::string> found;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) found.push_back(line.substr(line.rfind(" = ") + 3));
    return found;
}

// Compares two runs line by line and names the run (`what`) and the first
// lines that differ.
void expectSameResults(const std::vector<std::string>& got, const std::vector<std::string>& want,
                       const std::string& task, const std::string& what) {
    // A different count is reported but does not stop the comparison, which then covers the
    // shorter list.
    EXPECT_EQ(got.size(), want.size()) << what;
    std::istringstream entries(task);
    std::string entry;
    int differences = 0;
    // Entries are read in step with the index, so `task` needs one line for each result, in the
    // same order.
    for (std::size_t i = 0; i < std::min(got.size(), want.size()) && std::getline(entries, entry);
         ++i) {
        // Results are compared as text, so they must agree to the last digit. Each difference is
        // counted, but only the first five are written out; the check after the loop reports the
        // total.
        if (got[i] != want[i] && ++differences <= 5) {
            ADD_FAILURE() << what << ": " << entry << " gave " << got[i] << ", expected "
                          << want[i];
        }
    }
    EXPECT_EQ(differences, 0) << what;
}

// Written with formulas as units, a factor and a formula give what the same
// factor gives with the formula put in brackets by hand; a hydrate dot gives
// what its sum gives.
TEST(Notation, FormulaUnitsAndDotsAgreeWithTheirBracketedFormsOverTheCorpus) {
    // The tasks are built in pairs, units with bracketed and dot with sum. Line n of one must
    // match line n of the other, so a form added to one needs its partner in the other.
    std::string unitsTask, bracketedTask, dotTask, sumTask;
    for (const Compound& c : compounds()) {
        const std::string f = c.formula;
        for (const char* k : {"2", "0.25", "10"}) {
            // For H2O and 2 the lines are "2H2O", "2*H2O", "H2O*2" and "H2O/2". The first three
            // are compared with "2*(H2O)", the last with "(H2O)/2".
            unitsTask +=
                k + f + "\n" + k + "*" + f + "\n" + f + "*" + k + "\n" + f + "/" + k + "\n";
            const std::string bracketed = std::string(k) + "*(" + f + ")";
            bracketedTask +=
                bracketed + "\n" + bracketed + "\n" + bracketed + "\n(" + f + ")/" + k + "\n";
        }
        // An empty count stands for a single water: "·H2O" is compared with "+(H2O)", while
        // "·5H2O" is compared with "+5*(H2O)".
        for (const char* n : {"", "5", "0.5"}) {
            dotTask += f + "\xC2\xB7" + n + "H2O\n";
            sumTask += f + "+" + (*n ? std::string(n) + "*" : "") + "(H2O)\n";
        }
    }
    TemporaryFolder folder;
    // A file goes through the parallel calculation, standard input line by line.
    const CliRun units =
        runCli({"--raw", "--formula-units", folder.write("units.tsk", unitsTask).string()});
    // Run without --formula-units, since the brackets alone must make the factor apply to the
    // whole formula.
    const CliRun bracketed = runCli({"--raw"}, bracketedTask);
    ASSERT_EQ(units.exitCode, 0) << units.err;
    const std::vector<std::string> unitsResults = results(units.out);
    const std::vector<std::string> bracketedResults = results(bracketed.out);
    // Three factors in four forms make 12 lines for each formula, 38,088 in all. The fixed number
    // also keeps two empty lists from passing as equal.
    ASSERT_EQ(unitsResults.size(), 3174u * 12);
    expectSameResults(unitsResults, bracketedResults, unitsTask, "formulas as units");

    // A dot must mean the same with and without --formula-units, so both modes are compared with
    // the same bracketed sums.
    for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--formula-units"}}) {
        std::vector<std::string> dotArguments = mode;
        // --raw goes in front and the file at the end, with the mode's option, if there is one,
        // between them.
        dotArguments.insert(dotArguments.begin(), "--raw");
        dotArguments.push_back(folder.write("dots.tsk", dotTask).string());
        const std::vector<std::string> dotResults = results(runCli(dotArguments).out);
        const std::vector<std::string> sumResults = results(runCli({"--raw"}, sumTask).out);
        ASSERT_EQ(dotResults.size(), 3174u * 3);
        expectSameResults(dotResults, sumResults, dotTask,
                          mode.empty() ? "hydrate dots" : "hydrate dots with formulas as units");
    }
}

// Today's weights against the published molar masses of the corpus.
TEST(Notation, TodaysWeightsMatchTheCorpus) {
    const std::vector<Compound> rows = compounds();
    std::string task;
    for (const Compound& c : rows) task += c.formula + "\n";
    const CliRun run = runCli({"--raw", "--weights", "2024"}, task);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> masses = results(run.out);
    ASSERT_EQ(masses.size(), rows.size());
    std::vector<double> errors;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The error is relative to the published mass: for 18.015 the limit of 3e-4 allows about
        // 0.0054. A message in place of a number makes std::stod throw, which also fails the test.
        const double error = std::abs(std::stod(masses[i]) - rows[i].molarMass) / rows[i].molarMass;
        EXPECT_LT(error, 3e-4) << rows[i].formula << " gave " << masses[i];
        errors.push_back(error);
    }
    // Puts the median in the middle place and leaves the rest only partly ordered, so `errors` no
    // longer lines up with `rows` after this.
    std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
    // Six times stricter than the limit for one formula, so a small shift shared by most formulas
    // fails here even when each of them passes above.
    EXPECT_LT(errors[errors.size() / 2], 5e-5);
}

}  // namespace
