// --pattern and --fine-pattern: the isotope pattern after each history line, or
// with --tsv as a table of its own, checked against computations of the test's
// own (a plain convolution, IsoSpec called directly).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "isotope_pattern/independent_groups.h"
#include "isotope_pattern/isospec_reference.h"
#include "isotope_pattern/test_formulas.h"
#include "support/row_name.h"

namespace quorvane::testing {
namespace {

// A final newline adds no empty line, and a last line without one still counts, so the size is the
// number of printed lines. Empty text gives an empty vector.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One printed peak, its numbers read back.
struct PrintedPeak {
    std::string name;  // M+k; empty in the fine view
    double mass = 0;
    double percent = 0;
    double probability = 0;
};

// "  M+2  547.507983   31.67%   0.0928032": the name (coarse only), 6 decimals,
// 2 decimals and a percent sign, 6 significant digits.
PrintedPeak readPeakLine(const std::string& line, bool named) {
    // Both expressions are static because building a regex is slow and this runs for each peak.
    // They match the whole line, so a changed width or number of decimals is a failure here.
    static const std::regex coarse(R"(^  (M[+-]\d+) +(\d+\.\d{6}) +(\d+\.\d{2})% +(\S+)$)");
    static const std::regex fine(R"(^  +(\d+\.\d{6}) +(\d+\.\d{2})% +(\S+)$)");
    std::smatch match;
    PrintedPeak peak;
    // A line that does not match is recorded as a failure and comes back as a peak of zeros, so
    // the caller's loop goes on to the other lines.
    if (!std::regex_match(line, match, named ? coarse : fine)) {
        ADD_FAILURE() << "not a peak line: '" << line << "'";
        return peak;
    }
    // The coarse expression has the name as its first group, which moves the three numbers up by
    // one.
    const std::size_t first = named ? 2 : 1;
    if (named) peak.name = match[1];
    peak.mass = std::stod(match[first]);
    peak.percent = std::stod(match[first + 1]);
    peak.probability = std::stod(match[first + 2]);
    // The digits are counted in the text, since the number read back has lost its trailing zeros.
    // "0.0928032" becomes "00928032" and then "928032", six digits; in "1.23457e-05" the exponent
    // goes as well.
    const std::string probability = match[first + 2];
    // Six significant digits, trailing zeros kept.
    const std::string digits = std::regex_replace(probability, std::regex(R"(e.*|\.)"), "");
    EXPECT_EQ(digits.substr(digits.find_first_not_of('0')).size(), 6u) << probability;
    return peak;
}

// `coverage` and `coverageValue` must say the same thing: the first goes to the program, the
// second decides how many groups the test expects.
struct CoarseRun {
    const char* formula;
    const char* coverage;  // the option's value; empty: the default 0.999
    double coverageValue;
};

void PrintTo(const CoarseRun& row, std::ostream* out) {
    *out << row.formula << " " << row.coverageValue;
}

class PatternLinesTest : public ::testing::TestWithParam<CoarseRun> {};

TEST_P(PatternLinesTest, ListTheGroupsOfTheIndependentConvolution) {
    const CoarseRun& row = GetParam();
    // An empty text gives the bare option without an equals sign, which is how the default is
    // tested.
    const std::string option =
        *row.coverage != 0 ? std::string("--pattern=") + row.coverage : "--pattern";
    const CliRun run = runCli({option, "-e", row.formula});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, std::string(row.formula).size() + 3),
              std::string(row.formula) + " = ");

    // The groups the test expects: the most probable until they reach the coverage.
    const TestFormula formula = testFormula(row.formula);
    const PatternFormula resolved = patternFormulaOf(formula);
    std::vector<std::pair<long, IndependentGroup>> groups;
    for (const auto& group : independentGroups(formula)) groups.push_back(group);
    // Taking the most probable groups first gives the smallest set that reaches the coverage.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.second.probability > b.second.probability;
    });
    // The group that crosses the limit is kept too. With 0.5 caffeine's first group, about 0.9, is
    // already enough, so one group is expected.
    long double covered = 0;
    std::size_t kept = 0;
    while (covered < row.coverageValue) covered += groups[kept++].second.probability;
    groups.resize(kept);
    // Back to the order in which the program prints them, lightest first, so that groups and lines
    // can be compared by index.
    std::sort(groups.begin(), groups.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Percentages are relative to the tallest group, which is always among those kept.
    long double largest = 0;
    for (const auto& group : groups) largest = std::max(largest, group.second.probability);

    // The first line is the history line. This has to be an ASSERT, because the loop below indexes
    // the lines by group.
    ASSERT_EQ(lines.size() - 1, groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(lines[i + 1]);
        EXPECT_EQ(lines[i + 1].size(), lines[1].size());  // aligned columns
        const PrintedPeak peak = readPeakLine(lines[i + 1], true);
        const long shift = groups[i].first - resolved.nominalMass;
        // to_string() brings its own minus sign, so only zero and positive shifts need the plus:
        // -4 gives "M-4", 0 gives "M+0".
        EXPECT_EQ(peak.name, (shift < 0 ? "M" : "M+") + std::to_string(shift));
        // Each tolerance is half a unit of the last printed place: 5e-7 for six decimals, 0.005
        // for two. For six significant digits it is relative, at worst 5e-6, when the digits are
        // 100000.
        EXPECT_NEAR(peak.mass, double(groups[i].second.mass), 5e-7);
        EXPECT_NEAR(peak.percent, double(100 * groups[i].second.probability / largest), 0.005);
        EXPECT_NEAR(peak.probability, double(groups[i].second.probability),
                    5e-6 * peak.probability);
    }
}

// The parentheses around the name generator keep the comma between its template arguments from
// splitting the macro argument.
INSTANTIATE_TEST_SUITE_P(
    Formulas, PatternLinesTest,
    ::testing::Values(CoarseRun{"C6Br6", "", 0.999}, CoarseRun{"C8H10N4O2", "", 0.999},
                      CoarseRun{"C100H202", "", 0.999}, CoarseRun{"Fe2O3", "", 0.999},
                      CoarseRun{"C6Cl6", "0.9999", 0.9999}, CoarseRun{"C8H10N4O2", "0.5", 0.5}),
    (test_support::RowName<&CoarseRun::formula, &CoarseRun::coverage>{}));

// The published values: caffeine's M is its monoisotopic mass, the bromine
// cluster's tallest group M+6.
TEST(Pattern, NamesTheGroupsFromTheNominalMass) {
    const CliRun run = runCli({"--pattern", "-e", "C8H10N4O2", "-e", "C6Br6", "-e", "Fe2O3"});
    const std::vector<std::string> lines = linesOf(run.out);
    // Each entry gives its history line and then its groups: 3 for caffeine, 13 for C6Br6 and 6
    // for Fe2O3. Fe2O3's history line is thus lines[18] and its lightest group lines[19].
    ASSERT_EQ(lines.size(), 1u + 3 + 1 + 13 + 1 + 6);
    EXPECT_EQ(lines[1].substr(0, 18), "  M+0  194.080376 ");
    // Both texts are needed: each entry has its own 100.00% line, and M+6 alone would not show
    // that it is the tallest.
    const auto tallest = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("100.00%") != std::string::npos && line.find("M+6") != std::string::npos;
    });
    ASSERT_NE(tallest, lines.end());
    EXPECT_NEAR(readPeakLine(*tallest, true).mass, 551.5039, 5e-5);
    // 54Fe twice is four mass units below M.
    EXPECT_EQ(lines[19].substr(0, 6), "  M-4 ");
}

// IsoSpec gets its own spelling of the formula, with a count of one written out: CH4 is C1H4.
// `coverage` and `coverageText` must be the same number.
struct FineRun {
    const char* formula;
    const char* isoSpecFormula;
    double coverage;
    const char* coverageText;
};

void PrintTo(const FineRun& row, std::ostream* out) {
    *out << row.formula << " " << row.coverage;
}

class FinePatternLinesTest : public ::testing::TestWithParam<FineRun> {};

TEST_P(FinePatternLinesTest, ListTheIsotopologuesIsoSpecFinds) {
    const FineRun& row = GetParam();
    const CliRun run =
        runCli({std::string("--fine-pattern=") + row.coverageText, "-e", row.formula});
    ASSERT_EQ(run.exitCode, 0);
    // The expected peaks come from IsoSpec itself with the same coverage and in order of mass, so
    // line i + 1 belongs to peak i.
    const std::vector<IsotopePeak> direct = isoSpecPeaksByMass(row.isoSpecFormula, row.coverage);
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size() - 1, direct.size());
    double sum = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) {
        const PrintedPeak peak = readPeakLine(lines[i + 1], false);
        EXPECT_NEAR(peak.mass, direct[i].mass, 5e-7);
        EXPECT_NEAR(peak.probability, direct[i].probability, 5e-6 * peak.probability);
        sum += peak.probability;
    }
    // Rounding changes each probability by at most 5e-6 of itself, so the sum, which is at most
    // about 1, moves by no more than about 5e-6.
    EXPECT_GE(sum, row.coverage - 1e-5);  // what six printed digits can lose
}

INSTANTIATE_TEST_SUITE_P(Formulas, FinePatternLinesTest,
                         ::testing::Values(FineRun{"C8H10N4O2", "C8H10N4O2", 0.999, "0.999"},
                                           FineRun{"C8H10N4O2", "C8H10N4O2", 0.99, "0.99"},
                                           FineRun{"C6Br6", "C6Br6", 0.999, "0.999"},
                                           FineRun{"CH4", "C1H4", 0.9999, "0.9999"}),
                         (test_support::RowName<&FineRun::formula, &FineRun::coverageText>{}));

TEST(Pattern, WithTsvPrintsOnlyThePatternTable) {
    TemporaryFolder folder;
    // Two of the four lines, 2+3 and (NaCl)/2, have no pattern. In the third the entry is what
    // stands before the equals sign, so its blank stays: "CH4 ".
    const CliRun run = runCli(
        {"--pattern", "--tsv", folder.write("task.tsk", "H2O\n2+3\nCH4 = 16.04\n(NaCl)/2\n")});
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "entry\tmass\trelative_percent\tprobability");
    // The prefix is 14 characters: 3 for the entry, 9 for the mass and two tabs. The percentage
    // follows without a percent sign, as the column heading already names it.
    EXPECT_EQ(lines[1].substr(0, 14), "H2O\t18.010565\t");
    EXPECT_EQ(lines[1].substr(14, 7), "100.00\t");
    // No rows for an entry without a pattern; the entry as read, blank included.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].rfind("H2O\t", 0) == 0 || lines[i].rfind("CH4 \t", 0) == 0)
            << lines[i];
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 3);
    }
    // The loop above would also pass with rows for H2O alone; this makes sure that CH4 has some.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("CH4 \t", 0) == 0; }));
}

TEST(Pattern, EntriesWithoutAPatternSayWhy) {
    // Each entry gives a history line and a reason, so the reasons are at the odd indexes.
    // C100000H2 has 100,002 atoms, just over the limit; the last formula has 92,660, which passes
    // that limit and so reaches the one on isotopologues.
    const CliRun run = runCli({"--fine-pattern", "-e", "2+3", "-e", "(NaCl)/2", "-e", "TcO4", "-e",
                               "C100000H2", "-e", "C29340H46150N7810O8970S390"});
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "  No isotope pattern: the entry is not a formula");
    EXPECT_EQ(lines[3], "  No isotope pattern: the counts are not whole numbers");
    EXPECT_EQ(lines[5], "  No isotope pattern: Tc has no isotope data");
    EXPECT_EQ(lines[7], "  No isotope pattern: more than 100,000 atoms");
    EXPECT_EQ(lines[9],
              "  No fine pattern: more than 5,000,000 isotopologues (the coarse view has the "
              "groups)");
}

TEST(Pattern, WritesNumbersWithTheDecimalSeparator) {
    const CliRun run = runCli({"--pattern", "--decimal-sep", ",", "-e", "H2O"});
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "H2O = 18,01528");
    EXPECT_EQ(lines[1].substr(0, 24), "  M+0  18,010565  100,00");
    // The prefix above ends before the probability; this covers that column as well.
    EXPECT_EQ(lines[1].find('.'), std::string::npos);
}

// A task file goes line by line, in order, however many threads are asked for.
TEST(Pattern, ATaskFileGivesTheSamePatternsOnAnyNumberOfThreads) {
    TemporaryFolder folder;
    std::string task;
    // The three kinds of entry take turns, 100 of each, so entries with long patterns, with a
    // reason only and with short patterns lie side by side and any change of order shows.
    for (int i = 0; i < 300; ++i) task += i % 3 == 0 ? "C6Br6\n" : i % 3 == 1 ? "2+3\n" : "NaCl\n";
    const std::string file = folder.write("task.tsk", task);
    const CliRun one = runCli({"--pattern", "-j", "1", file});
    const CliRun many = runCli({"--pattern", "-j", "8", file});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(many.out, one.out);
    // C6Br6 gives 14 lines, 2+3 gives 2 and NaCl 3, each with its history line: 1,900 in all.
    // Without this, two outputs cut short alike would pass as equal.
    EXPECT_EQ(linesOf(one.out).size(), 100u * (14 + 2 + 3));
}

// A protein's 887,634 isotopologues go out as they are written, and a full disk
// ends the run at once with the failure.
TEST(Pattern, AProteinsFinePatternIsWrittenWhole) {
    TemporaryFolder folder;
    CliSetup setup;
    setup.arguments = {"--fine-pattern", "--tsv", "-e", "C2934H4615N781O897S39"};
    setup.outputFile = folder.path("pattern.tsv");
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 0);
    std::ifstream written(setup.outputFile);
    // Counting through stream iterators reads the file piece by piece, so the large table is never
    // held in memory as a string.
    const auto lines =
        std::count(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>(), '\n');
    // One heading line and one row for each isotopologue.
    EXPECT_EQ(lines, 1 + 887634);

    // /dev/full opens normally and refuses every write with "no space left", so the failure comes
    // in the middle of the output, not at its start.
    setup.outputFile = "/dev/full";
    const CliRun full = runCli(setup);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("standard output"), std::string::npos) << full.err;
}

struct BadPatternOptions {
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const BadPatternOptions& row, std::ostream* out) {
    for (const std::string& argument : row.arguments) *out << argument << ' ';
}

class BadPatternOptionsTest : public ::testing::TestWithParam<BadPatternOptions> {};

// A usage error is told apart from a failed run by exit status 2 instead of 1. Nothing may reach
// standard output, and the message is compared whole, with the program's name before it and the
// hint after.
TEST_P(BadPatternOptionsTest, AreAUsageError) {
    const CliRun run = runCli(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("quorvane-cli: ") + GetParam().message +
                           "\nTry 'quorvane-cli --help' for more information.\n");
}

// The coverage must lie strictly between 0 and 1, so both ends are refused, as are a percentage
// and an empty value; only the option without an equals sign means the default. The last three
// rows are pairs of options that exclude each other.
INSTANTIATE_TEST_SUITE_P(
    Options, BadPatternOptionsTest,
    ::testing::Values(
        BadPatternOptions{{"--pattern=1", "-e", "H2O"},
                          "--pattern takes a coverage between 0 and 1, such as 0.999, not '1'"},
        BadPatternOptions{{"--pattern=0", "-e", "H2O"},
                          "--pattern takes a coverage between 0 and 1, such as 0.999, not '0'"},
        BadPatternOptions{{"--fine-pattern=99.9%", "-e", "H2O"},
                          "--fine-pattern takes a coverage between 0 and 1, such as 0.999, not "
                          "'99.9%'"},
        BadPatternOptions{{"--pattern=", "-e", "H2O"},
                          "--pattern takes a coverage between 0 and 1, such as 0.999, not ''"},
        BadPatternOptions{{"--pattern", "--fine-pattern", "-e", "H2O"},
                          "--pattern and --fine-pattern cannot be combined"},
        BadPatternOptions{{"--fine-pattern", "--composition", "-e", "H2O"},
                          "--fine-pattern and --composition cannot be combined"},
        BadPatternOptions{{"--pattern", "-o", "history.txt", "-e", "H2O"},
                          "--pattern and -o cannot be combined: a history file must read back "
                          "as a task file"}),
    test_support::RowName<&BadPatternOptions::arguments>{});

}  // namespace
}  // namespace quorvane::testing
