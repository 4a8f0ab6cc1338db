// --mass, --amount, --volume and --concentration: the solution of each formula
// after its history line, or as columns with --tsv; and the usage errors. The
// expected quantities were worked out by hand from the molar masses shown
// (0.1 mol/L × 0.25 L × 249.686 g/mol = 6.24215 g), the columns as the IEEE
// products and quotients the formulas name, taken apart from the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/row_name.h"

namespace {

struct SolutionRun {
    std::string name;
    std::vector<std::string> arguments;
    std::string out;
};

class SolutionLine : public ::testing::TestWithParam<SolutionRun> {};

TEST_P(SolutionLine, FollowsEachHistoryLineOfAFormula) {
    const SolutionRun& run = GetParam();
    const CliRun result = runCli(run.arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, run.out);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SolutionLine,
    ::testing::Values(
        SolutionRun{"mass of a hydrate for 250 mL of 0.1 M",
                    {"--concentration", "0.1M", "--volume", "250 mL", "-e", "CuSO4·5H2O"},
                    "CuSO4·5H2O = 249.686\n"
                    "  solution: mass 6.24215 g, amount 25 mmol, volume 250 mL, concentration "
                    "0.1 M\n"},
        SolutionRun{"amount alone gives the mass",
                    {"--amount", "2mmol", "-e", "C6H15N"},
                    "C6H15N = 101.19004\n"
                    "  solution: mass 202.38 mg, amount 2 mmol\n"},
        SolutionRun{"mass alone gives the amount",
                    {"--mass", "5g", "-e", "NaCl"},
                    "NaCl = 58.44247\n"
                    "  solution: mass 5 g, amount 85.5542 mmol\n"},
        SolutionRun{"mass and volume give the concentration",
                    {"--mass", "5 g", "--volume", "1L", "-e", "NaCl"},
                    "NaCl = 58.44247\n"
                    "  solution: mass 5 g, amount 85.5542 mmol, volume 1 L, concentration "
                    "85.5542 mM\n"},
        SolutionRun{"mass and percent w/v give the volume",
                    {"--mass", "5g", "--concentration", "0.9 %w/v", "-e", "NaCl"},
                    "NaCl = 58.44247\n"
                    "  solution: mass 5 g, amount 85.5542 mmol, volume 555.556 mL, "
                    "concentration 0.9 % w/v\n"},
        SolutionRun{"amount and concentration give microlitres",
                    {"--amount", "5umol", "--concentration", "50mM", "-e", "NaCl"},
                    "NaCl = 58.44247\n"
                    "  solution: mass 292.212 \u00B5g, amount 5 \u00B5mol, volume 100 \u00B5L, "
                    "concentration 50 mM\n"},
        SolutionRun{"micrograms per millilitre with the micro sign",
                    {"--concentration", "50 \u00B5g/mL", "--volume", "2 mL", "-e", "C8H10N4O2"},
                    "C8H10N4O2 = 194.19076\n"
                    "  solution: mass 100 \u00B5g, amount 514.958 nmol, volume 2 mL, "
                    "concentration 50 \u00B5g/mL\n"},
        SolutionRun{"Greek mu and u for micro",
                    {"--concentration", "50 \u03BCg/mL", "--volume", "2uL", "-e", "C8H10N4O2"},
                    "C8H10N4O2 = 194.19076\n"
                    "  solution: mass 0.1 \u00B5g, amount 0.514958 nmol, volume 2 \u00B5L, "
                    "concentration 50 \u00B5g/mL\n"},
        SolutionRun{"kilograms and moles",
                    {"--mass", "1.5kg", "--volume", "10 L", "-e", "NaCl"},
                    "NaCl = 58.44247\n"
                    "  solution: mass 1.5 kg, amount 25.6663 mol, volume 10 L, concentration "
                    "2.56663 M\n"},
        SolutionRun{"the decimal comma",
                    {"--decimal-sep", ",", "--mass", "2,5g", "--volume", "1,5L", "-e", "NaCl"},
                    "NaCl = 58,44247\n"
                    "  solution: mass 2,5 g, amount 42,7771 mmol, volume 1,5 L, concentration "
                    "28,5181 mM\n"},
        // M is the result text's value, whatever the format shows.
        SolutionRun{"M is the result, not the formatted one",
                    {"--format", "general", "--decimals", "1", "--mass", "5g", "-e", "NaCl"},
                    "NaCl = 58.4\n"
                    "  solution: mass 5 g, amount 85.5542 mmol\n"},
        SolutionRun{"the table of today's weights",
                    {"--weights", "2024", "--mass", "1g", "-e", "H2O"},
                    "H2O = 18.015\n"
                    "  solution: mass 1 g, amount 55.5093 mmol\n"},
        SolutionRun{"an ion has its own mass",
                    {"--volume", "1 L", "--concentration", "10 mM", "-e", "NH4^+"},
                    "NH4^+ = 18.037951420091\n"
                    "  solution: mass 180.38 mg, amount 10 mmol, volume 1 L, concentration "
                    "10 mM\n"},
        SolutionRun{"nothing for an entry without a composition",
                    {"--volume", "1 L", "--concentration", "1 M", "-e", "Xo", "-e", "h2so4", "-e",
                     "5/(2-2)", "-e", "", "-e", "H2O+5", "-e", "2+3", "-e", "(NaCl)/2"},
                    "Xo = Xo isn't chemical symbol!\n"
                    "H2So4 = So isn't chemical symbol!\n"
                    "5/(2-2) = Cannot divide by zero!\n"
                    " = \n"
                    "H2O+5 = 23.01528\n"
                    "2+3 = 5\n"
                    "(NaCl)/2 = 29.221235\n"
                    "  solution: mass 29.2212 g, amount 1 mol, volume 1 L, concentration 1 M\n"},
        SolutionRun{
            "after the composition and the exact masses",
            {"--composition", "--exact", "--adduct", "[M+H]+", "--mass", "1 mg", "-e", "H2O"},
            "H2O = 18.01528\n"
            "  H  2  2.01588  11.1898 %\n"
            "  O  1  15.9994  88.8102 %\n"
            "  exact: H2O nominal 18 monoisotopic 18.010565 most-abundant 18.010565 dbe "
            "0\n"
            "  [M+H]+ 19.017841\n"
            "  solution: mass 1 mg, amount 55.5084 \u00B5mol\n"}),
    quorvane::test_support::RowName<&SolutionRun::name>{});

TEST(SolutionColumns, FollowTheOtherColumnsInBaseUnitsAndReadBackExactly) {
    const CliRun run = runCli({"--tsv", "--concentration", "0.1M", "--volume", "250 mL", "-e",
                               "CuSO4·5H2O", "-e", "H2O+5", "-e", "Xo"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\t"
              "mass_g\tamount_mol\tvolume_L\tconcentration_M\n"
              "CuSO4·5H2O\tCuSO4·5H2O\t63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)\t249.686\t\t"
              // 0.1 × 0.25 × 249.686 in doubles: not 6.24215 to the bit
              "6.2421500000000005\t0.025\t0.25\t0.1\n"
              "H2O+5\tH2O+5\t1.00794*2+15.9994+5\t23.01528\t\t\t\t\t\n"
              "Xo\tXo\t\tXo isn't chemical symbol!\tXo\t\t\t\t\n");
}

TEST(SolutionColumns, AreEmptyWhereOnlyMassAndAmountAreKnownAndAfterTheExactMasses) {
    const CliRun run =
        runCli({"--tsv", "--exact", "--decimal-sep", ",", "--mass", "1mg", "-e", "H2O"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\t"
              "formula\tnominal_mass\tmonoisotopic_mass\tmost_abundant_mass\tdbe\tmz\t"
              "mass_g\tamount_mol\tvolume_L\tconcentration_M\n"
              "H2O\tH2O\t1,00794*2+15,9994\t18,01528\t\tH2O\t18\t18,010565\t18,010565\t0\t\t"
              // 1e-3 / 18.01528
              "0,001\t5,550843506179199e-05\t\t\n");
}

struct UsageError {
    std::string name;
    std::vector<std::string> arguments;
    std::string message;  // the first line on standard error
};

class SolutionUsageError : public ::testing::TestWithParam<UsageError> {};

TEST_P(SolutionUsageError, ExitsWithStatus2AndNamesTheOption) {
    const UsageError& row = GetParam();
    std::vector<std::string> arguments = {"-e", "H2O"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvane-cli: " + row.message +
                           "\nTry 'quorvane-cli --help' for more information.\n");
}

const std::string kConcentrationUnits = "(M, mM, \u00B5M, nM, g/L, mg/mL, \u00B5g/mL, % w/v)";

INSTANTIATE_TEST_SUITE_P(
    Errors, SolutionUsageError,
    ::testing::Values(
        UsageError{"unknown unit",
                   {"--concentration", "0.1X", "--volume", "1L"},
                   "--concentration takes a positive number and a unit of concentration " +
                       kConcentrationUnits + ", not '0.1X'"},
        UsageError{"a unit of another quantity",
                   {"--mass", "5 mL"},
                   "--mass takes a positive number and a unit of mass (g, mg, \u00B5g, kg), not "
                   "'5 mL'"},
        UsageError{"no unit",
                   {"--amount", "5"},
                   "--amount takes a positive number and a unit of amount (mol, mmol, \u00B5mol, "
                   "nmol), not '5'"},
        UsageError{"zero volume",
                   {"--mass", "1g", "--volume", "0 mL"},
                   "--volume takes a positive number and a unit of volume (L, mL, \u00B5L), not "
                   "'0 mL'"},
        UsageError{"negative mass",
                   {"--mass", "-1g"},
                   "--mass takes a positive number and a unit of mass (g, mg, \u00B5g, kg), not "
                   "'-1g'"},
        UsageError{"beyond a double",
                   {"--amount", "1e999 mol"},
                   "--amount takes a positive number and a unit of amount (mol, mmol, \u00B5mol, "
                   "nmol), not '1e999 mol'"},
        UsageError{"a comma without the comma separator",
                   {"--mass", "2,5g"},
                   "--mass takes a positive number and a unit of mass (g, mg, \u00B5g, kg), not "
                   "'2,5g'"},
        UsageError{"mass and amount",
                   {"--mass", "5g", "--amount", "2mmol"},
                   "--mass and --amount cannot be combined: the one follows from the other with M"},
        UsageError{"more than determine the rest",
                   {"--amount", "1mol", "--volume", "1L", "--concentration", "1M"},
                   "--amount, --volume and --concentration cannot all be given: any two of them "
                   "determine the third"},
        UsageError{"volume alone",
                   {"--volume", "1L"},
                   "--volume needs --mass, --amount or --concentration beside it: two of them "
                   "determine the third"},
        UsageError{"concentration alone",
                   {"--concentration", "1M"},
                   "--concentration needs --mass, --amount or --volume beside it: two of them "
                   "determine the third"},
        UsageError{"with a history file",
                   {"-o", "history.txt", "--volume", "1L", "--concentration", "1M"},
                   "--volume cannot be combined with -o: a history file must read back as a task "
                   "file"},
        UsageError{"with the composition table",
                   {"--composition", "--tsv", "--amount", "1mol"},
                   "--composition with --tsv prints a table of its own: it cannot be combined "
                   "with --amount"},
        UsageError{"no value", {"--mass"}, "option '--mass' requires an argument"}),
    quorvane::test_support::RowName<&UsageError::name>{});

TEST(SolutionUsageError, LeavesTheHistoryFileAlone) {
    TemporaryFolder folder;
    const std::string history = folder.write("history.txt", "H2O = 18.01528\r\n");
    const CliRun run = runCli({"-o", history, "--mass", "1g", "-e", "NaCl"});
    EXPECT_EQ(run.exitCode, 2);
    std::ifstream file(history, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "H2O = 18.01528\r\n");
}

TEST(SolutionTaskFile, GivesTheSameLinesOnEveryNumberOfThreads) {
    TemporaryFolder folder;
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += i % 3 == 0 ? "H2O+5\n" : i % 3 == 1 ? "NaCl\n" : "CuSO4·5H2O\n";
    const std::string task = folder.write("task.tsk", lines);
    for (const bool tsv : {false, true}) {
        std::vector<std::string> arguments = {"--volume", "250 mL", "--concentration", "0.1 M",
                                              task};
        if (tsv) arguments.insert(arguments.begin(), "--tsv");
        std::vector<std::string> oneThread = arguments;
        oneThread.insert(oneThread.begin(), {"-j", "1"});
        std::vector<std::string> fourThreads = arguments;
        fourThreads.insert(fourThreads.begin(), {"-j", "4"});
        const CliRun one = runCli(oneThread);
        const CliRun four = runCli(fourThreads);
        EXPECT_EQ(one.exitCode, 0);
        EXPECT_EQ(four.exitCode, 0);
        EXPECT_EQ(one.out, four.out);
        const std::string solution = tsv ? "\t6.2421500000000005\t0.025\t0.25\t0.1\n"
                                         : "  solution: mass 6.24215 g, amount 25 mmol, volume 250 "
                                           "mL, concentration 0.1 M\n";
        EXPECT_NE(four.out.find(solution), std::string::npos);
    }
}

}  // namespace
