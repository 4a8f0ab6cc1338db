// Isotope labels, charges and --exact / --adduct through the command line. The
// masses were computed apart from the program (exact decimal sums over
// IsoSpecPy's element data; the issue's own caffeine, NH4+, SO4 2- and C6Br6
// figures).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace {

// A row may give several entries in one run. Its expected text is the complete standard output, so
// the order of the entries and of their extra lines is checked too.
struct ExactCase {
    std::vector<std::string> arguments;
    std::string expected;
};

class ExactMasses : public testing::TestWithParam<ExactCase> {};

// Standard error must be empty here, so a row that makes the program print a warning or a note
// can't go in this table.
TEST_P(ExactMasses, PrintsWhatTheOptionsAsk) {
    const CliRun run = runCli(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GetParam().expected);
}

// Average masses count electrons: NH4^+ is 14.00674 + 4*1.00794 less one electron mass, and
// [SO4]2- gains two. Only square brackets make a label; (13C)O2 is 13 + 12.0107 + 2*15.9994 =
// 57.0095. The m/z divides by the charge, 95.952827/2 for sulfate. C6Br6 shows why two exact
// masses are printed: six 79Br give 545.510029, but three 79Br with three 81Br are likelier, at
// 551.503885. An adduct that can't be formed gets a dash, as [M-H]- of CO2, which has no hydrogen;
// in a table its cell stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactMasses,
    testing::Values(
        // Labels, deuterium and charges need no option.
        ExactCase{{"-e", "[13C]O2", "-e", "D2O", "-e", "CDCl3", "-e", "NH4^+", "-e", "[SO4]2-",
                   "-e", "[14C]", "-e", "(13C)O2", "-e", "NH4+"},
                  "[13C]O2 = 45.0021548352\n"
                  "D2O = 20.02760355638\n"
                  "CDCl3 = 120.38290177819\n"
                  "NH4^+ = 18.037951420091\n"
                  "[SO4]2- = 96.0646971598181\n"
                  "[14C] = [14C] isn't in the isotope table!\n"
                  "(13C)O2 = 57.0095\n"
                  "NH4+ = Syntax error!\n"},
        ExactCase{{"--weights", "2024", "--decimal-sep", ",", "-e", "D2O", "-e", "[13C]O2"},
                  "D2O = 20,02720355638\n"
                  "[13C]O2 = 45,0013548352\n"},
        ExactCase{{"--tsv", "-e", "[13C]O2", "-e", "SO4^2-"},
                  "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\n"
                  "[13C]O2\t[13C]O2\t13.0033548352+15.9994*2\t45.0021548352\t\n"
                  "SO4^2-\tSO4^2-\t32.066+15.9994*4+2*0.0005485799090441\t96.0646971598181\t\n"},
        // --exact: one line after each entry with a composition.
        ExactCase{{"--exact", "-e", "C8H10N4O2", "-e", "H2O+5", "-e", "NH4^+", "-e", "[SO4]2-"},
                  "C8H10N4O2 = 194.19076\n"
                  "  exact: C8H10N4O2 nominal 194 monoisotopic 194.080376 most-abundant "
                  "194.080376 dbe 6\n"
                  "H2O+5 = 23.01528\n"
                  "NH4^+ = 18.037951420091\n"
                  "  exact: H4N + nominal 18 monoisotopic 18.033826 most-abundant 18.033826 dbe "
                  "-0.5 m/z 18.033826\n"
                  "[SO4]2- = 96.0646971598181\n"
                  "  exact: O4S 2- nominal 96 monoisotopic 95.952827 most-abundant 95.952827 dbe "
                  "1 m/z 47.976413\n"},
        ExactCase{{"--exact", "-e", "C6Br6", "-e", "D2O", "-e", "[13C]O2", "-e", "CDCl3", "-e",
                   "[13C]6H12O6"},
                  "C6Br6 = 551.4882\n"
                  "  exact: C6Br6 nominal 546 monoisotopic 545.510029 most-abundant 551.503885 "
                  "dbe 4\n"
                  "D2O = 20.02760355638\n"
                  "  exact: D2O nominal 20 monoisotopic 20.023118 most-abundant 20.023118 dbe 0\n"
                  "[13C]O2 = 45.0021548352\n"
                  "  exact: [13C]O2 nominal 45 monoisotopic 44.993184 most-abundant 44.993184 "
                  "dbe 2\n"
                  "CDCl3 = 120.38290177819\n"
                  "  exact: CDCl3 nominal 119 monoisotopic 118.920660 most-abundant 118.920660 "
                  "dbe 0\n"
                  "[13C]6H12O6 = 186.1118090112\n"
                  "  exact: [13C]6H12O6 nominal 186 monoisotopic 186.083517 most-abundant "
                  "186.083517 dbe 1\n"},
        // No value where there is none: counts not whole, no isotope data.
        ExactCase{{"--exact", "--decimal-sep", ",", "-e", "Fe0.95O", "-e", "Tc2O7"},
                  "Fe0,95O = 69,05215\n"
                  "  exact: Fe0,95O nominal 69,2 monoisotopic 69,133104 most-abundant \u2013 dbe "
                  "\u2013\n"
                  "Tc2O7 = 307,9958\n"
                  "  exact: O7Tc2 nominal \u2013 monoisotopic \u2013 most-abundant \u2013 dbe "
                  "\u2013\n"},
        // --adduct: one line per ion, in the order given; none for a charged entry.
        ExactCase{{"--adduct", "[M+H]+", "--adduct", "[M+Na]+", "--adduct", "[M-H]-", "--adduct",
                   "[M]+\u2022", "-e", "C8H10N4O2", "-e", "NH4^+", "-e", "CO2"},
                  "C8H10N4O2 = 194.19076\n"
                  "  [M+H]+ 195.087652\n"
                  "  [M+Na]+ 217.069596\n"
                  "  [M-H]- 193.073099\n"
                  "  [M]+. 194.079827\n"
                  "NH4^+ = 18.037951420091\n"
                  "  [M+H]+ \u2013\n"
                  "  [M+Na]+ \u2013\n"
                  "  [M-H]- \u2013\n"
                  "  [M]+. \u2013\n"
                  "CO2 = 44.0095\n"
                  "  [M+H]+ 44.997106\n"
                  "  [M+Na]+ 66.979050\n"
                  "  [M-H]- \u2013\n"
                  "  [M]+. 43.989281\n"},
        // The extra lines in their order: composition, exact, adducts.
        ExactCase{{"--adduct", "[M+2H]2+", "--exact", "--composition", "-e", "[13C]O2"},
                  "[13C]O2 = 45.0021548352\n"
                  "  [13C]  1  13.0033548352  28.8950 %\n"
                  "  O      2        31.9988  71.1050 %\n"
                  "  exact: [13C]O2 nominal 45 monoisotopic 44.993184 most-abundant 44.993184 "
                  "dbe 2\n"
                  "  [M+2H]2+ 23.503868\n"},
        // With --tsv, columns after the usual ones, empty where there is none.
        ExactCase{{"--tsv", "--exact", "--adduct", "[M+H]+", "-e", "C8H10N4O2", "-e", "NH4^+", "-e",
                   "2+3", "-e", "Tc"},
                  "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\tformula\t"
                  "nominal_mass\tmonoisotopic_mass\tmost_abundant_mass\tdbe\tmz\tmz_[M+H]+\n"
                  "C8H10N4O2\tC8H10N4O2\t12.0107*8+1.00794*10+14.00674*4+15.9994*2\t194.19076\t"
                  "\tC8H10N4O2\t194\t194.080376\t194.080376\t6\t\t195.087652\n"
                  "NH4^+\tNH4^+\t14.00674+1.00794*4+-0.0005485799090441\t18.037951420091\t\tH4N "
                  "+\t18\t18.033826\t18.033826\t-0.5\t18.033826\t\n"
                  "2+3\t2+3\t2+3\t5\t\t\t\t\t\t\t\t\n"
                  "Tc\tTc\t98\t98\t\tTc\t\t\t\t\t\t\n"}),
    [](const testing::TestParamInfo<ExactCase>& info) {
        // Names come from the row's position, counted from 0 (Case0, Case1), so a row inserted in
        // the middle renames the ones after it and shifts what a test filter picks.
        return "Case" + std::to_string(info.index);
    });

// A task file on several threads gives what one thread gives, line by line.
TEST(ExactMassesInParallel, SameOutputForEveryNumberOfJobs) {
    // Both runs read the same file, and the single-threaded output serves as the reference. No
    // expected text is written down here; the values themselves are checked by the ExactMasses
    // rows.
    TemporaryFolder folder;
    std::string task;
    // With notes on some: "NaCl*2" and "co" have exact masses and a note.
    const char* entries[] = {"C8H10N4O2", "NH4^+", "H2O+5",   "[13C]6H12O6", "Fe0.95O", "CDCl3",
                             "Tc",        "C6Br6", "[SO4]2-", "xx",          "NaCl*2",  "co"};
    // The twelve entries repeat 750 times each. They differ in how many extra lines they print,
    // from none for "H2O+5" to one per option, so equal shares of the input give unequal amounts
    // of output and a piece joined out of order shows up.
    for (int i = 0; i < 9000; ++i) task += std::string(entries[i % std::size(entries)]) + "\n";
    const std::string file = folder.write("task.tsk", task);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--exact", "--adduct", "[M+Na]+"},
          std::vector<std::string>{"--tsv", "--exact", "--adduct", "[M-H]-"},
          // The records after the exact masses' place, and the ions alone.
          std::vector<std::string>{"--exact", "--notes", "--adduct", "[M+H]+"},
          std::vector<std::string>{"--tsv", "--notes", "--exact"},
          std::vector<std::string>{"--adduct", "[M+K]+", "--adduct", "[M-2H]2-"},
          std::vector<std::string>{"--tsv", "--adduct", "[M+Cl]-"}}) {
        // The two command lines differ in nothing but the job count, so a difference in output can
        // only come from how the work is split and joined.
        std::vector<std::string> one = options, four = options;
        one.insert(one.end(), {"-j", "1", file});
        four.insert(four.end(), {"-j", "4", file});
        const CliRun single = runCli(one);
        const CliRun parallel = runCli(four);
        EXPECT_EQ(single.exitCode, 0);
        EXPECT_EQ(parallel.exitCode, 0);
        // Two empty or cut-off outputs would also be equal. At least 30 bytes for each of the 9000
        // lines, 270000 in all, shows that there is something to compare.
        EXPECT_GT(single.out.size(), 9000u * 30);
        // Compared as a plain condition: EXPECT_EQ would print both outputs, hundreds of kilobytes
        // each, on a mismatch.
        EXPECT_TRUE(single.out == parallel.out) << options.front();
    }
}

// The problem is only the middle of the message; the test adds the program name before it and the
// help hint after it. An argument "OUT" stands for a file in the test's temporary folder.
struct BadExactCase {
    std::vector<std::string> arguments;
    std::string problem;
};

class BadExactOptions : public testing::TestWithParam<BadExactCase> {};

TEST_P(BadExactOptions, AreUsageErrors) {
    TemporaryFolder folder;
    // A copy, because GetParam() returns a const reference and the folder's path is known only
    // once the test runs, long after the rows were built.
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "OUT") argument = folder.path("out.txt");
    }
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // The full text is compared, so a second message or any stray line on standard error fails the
    // test as well.
    EXPECT_EQ(run.err, "quorvane-cli: " + GetParam().problem +
                           "\nTry 'quorvane-cli --help' for more information.\n");
    // The options must be refused before the -o file is opened: even an empty history file left
    // behind would make the count 1.
    EXPECT_EQ(folder.entryCount(), 0u);
}

// The first row spells out every accepted ion in order, so adding one to the program changes this
// text too. The -o conflict is tried with the option before and after it, since the answer must
// not depend on their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadExactOptions,
    testing::Values(
        BadExactCase{{"--adduct", "M+H", "-e", "H2O"},
                     "--adduct takes one of [M]+., [M+H]+, [M+Na]+, [M+K]+, [M+NH4]+, [M+2H]2+, "
                     "[M+3H]3+, [M-H]-, [M+Cl]-, [M+HCOO]-, [M+CH3COO]-, [M-2H]2-, [M]-., not "
                     "'M+H'"},
        BadExactCase{{"--adduct"}, "option '--adduct' requires an argument"},
        BadExactCase{{"--exact", "-o", "OUT", "-e", "H2O"},
                     "--exact and --adduct cannot be combined with -o: a history file must read "
                     "back as a task file"},
        BadExactCase{{"-o", "OUT", "--adduct", "[M+H]+", "-e", "H2O"},
                     "--exact and --adduct cannot be combined with -o: a history file must read "
                     "back as a task file"},
        BadExactCase{{"--composition", "--tsv", "--exact", "-e", "H2O"},
                     "--composition with --tsv prints a table of its own: it cannot be combined "
                     "with --exact or --adduct"}),
    RowName<&BadExactCase::arguments>{});

TEST(ExactMassHelp, NamesTheIsotopeTableAndTheOptions) {
    const CliRun run = runCli({"--help"});
    for (const char* documented :
         {"--exact", "--adduct ION", "IsoSpec 2.2.1 isotope table", "[M+CH3COO]-"}) {
        EXPECT_NE(run.out.find(documented), std::string::npos) << documented;
    }
}

}  // namespace
