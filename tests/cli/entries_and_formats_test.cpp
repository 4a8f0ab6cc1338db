// Entries given with -e, shown in each number format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace {

// The lower-case entry comes back as H2So4: "so" is read as one symbol, So, which isn't known. The
// message then stands where the number would, with exit code 0 and nothing on standard error, so a
// caller has to read the text to tell it from a mass.
TEST(Entries, UnrecognisedSymbolIsAResult) {
    const CliRun run = runCli({"-e", "h2so4"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "H2So4 = So isn't chemical symbol!\n");
    EXPECT_EQ(run.err, "");
}

TEST(Entries, MolarMass) {
    EXPECT_EQ(runCli({"-e", "H2SO4"}).out, "H2SO4 = 98.07948\n");
}

// The three spellings of the option fill one list, printed in command-line order. "-5+3" starts
// with a dash and must still be taken as the value of -e, not as an option.
TEST(Entries, RepeatedInTheirOrder) {
    const CliRun run = runCli({"-e", "1+1", "--expr", "2*3", "--expr=nacl", "-e", "-5+3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "1+1 = 2\n2*3 = 6\nNaCl = 58.44247\n-5+3 = -2\n");
}

TEST(Entries, AnEqualsSignIsPartOfTheEntry) {
    // Only task-file lines are cut; the normalizer drops the "=" of an entry.
    EXPECT_EQ(runCli({"-e", "2=3"}).out, "23 = 23\n");
}

// One command line and the whole standard output it must give. The arguments also feed RowName,
// which names the row, and googletest needs distinct names within a suite.
struct FormatCase {
    std::vector<std::string> arguments;
    std::string expected;
};

class Formats : public testing::TestWithParam<FormatCase> {};

// Standard error is shown on failure but not compared, because some rows rightly write there:
// --thousands with --decimals 0 gives the warning that the Thousands test checks.
TEST_P(Formats, ShowTheResultAsTheDisplayDoes) {
    const CliRun run = runCli(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Formats,
    testing::Values(
        FormatCase{{"-e", "H2SO4", "--format", "automatic"}, "H2SO4 = 98.07948\n"},
        FormatCase{{"-e", "5.50"}, "5.50 = 5.5\n"},
        FormatCase{{"-e", "2^50"}, "2^50 = 1.12589990684262E+15\n"},
        FormatCase{{"-e", "1E-5*1"}, "1E-5*1 = 1E-05\n"},
        FormatCase{{"-e", "H2SO4", "--format", "general"}, "H2SO4 = 98.08\n"},
        FormatCase{{"-e", "H2SO4", "--format", "general", "--decimals", "0"}, "H2SO4 = 98.\n"},
        FormatCase{{"-e", "H2SO4", "--format", "general", "--decimals", "12"},
                   "H2SO4 = 98.079480000000\n"},
        FormatCase{{"-e", "0.5", "--format", "general"}, "0.5 = 0.50\n"},
        FormatCase{{"-e", "2.675", "--format", "general"}, "2.675 = 2.68\n"},
        FormatCase{{"-e", "1.005", "--format", "general"}, "1.005 = 1.01\n"},
        FormatCase{{"-e", "-0.001", "--format", "general"}, "-0.001 = -0.00\n"},
        FormatCase{{"-e", "1000", "--format", "general", "--thousands"}, "1000 = 1,000.00\n"},
        // "Standard" keeps two decimals whatever --decimals says.
        FormatCase{{"-e", "1000", "--format", "general", "--thousands", "--decimals", "5"},
                   "1000 = 1,000.00\n"},
        // --thousands alone is General with grouping, as the window's separator box.
        FormatCase{{"-e", "1000", "--thousands"}, "1000 = 1,000.00\n"},
        FormatCase{{"-e", "-1234567.891", "--thousands", "--decimals", "0"},
                   "-1234567.891 = -1,234,567.89\n"},
        FormatCase{{"-e", "2+", "--thousands"}, "2+ = Syntax error!\n"},
        FormatCase{{"-e", "H2SO4", "--format", "scientific"}, "H2SO4 = 9.81 E+01\n"},
        FormatCase{{"-e", "1000", "--format", "scientific"}, "1000 = 1.00 E+03\n"},
        FormatCase{{"-e", "1000", "--format", "scientific", "--decimals", "0"}, "1000 = 1. E+03\n"},
        FormatCase{{"-e", "0.000123", "--format", "scientific"}, "0.000123 = 1.23 E-04\n"},
        FormatCase{{"-e", "-1000", "--format", "scientific"}, "-1000 = -1.00 E+03\n"},
        FormatCase{{"-e", "9.995", "--format", "scientific"}, "9.995 = 1.00 E+01\n"},
        // Messages are shown unchanged in every format.
        FormatCase{{"-e", "2+", "--format", "general"}, "2+ = Syntax error!\n"},
        FormatCase{{"-e", "5/0", "--format", "scientific"}, "5/0 = Cannot divide by zero!\n"},
        FormatCase{{"-e", "(2+3", "--format", "general"}, "(2+3 = Missing right bracket ')' !\n"},
        // Raw: what the engine leaves, whatever the format.
        FormatCase{{"-e", "5.50", "--raw"}, "5.50 = 5.50\n"},
        FormatCase{{"-e", "H2SO4", "--raw", "--format", "general"}, "H2SO4 = 98.07948\n"},
        FormatCase{{"-e", "2-ln3", "--raw"}, "2-ln3 = 0.90138771133189\n"},
        // An explicit decimal separator: the engine's, with the grouping that goes with it.
        FormatCase{{"-e", "1.5+1", "--decimal-sep", ","}, "1,5+1 = 2,5\n"},
        FormatCase{{"-e", "H2SO4", "--decimal-sep", ","}, "H2SO4 = 98,07948\n"},
        FormatCase{{"-e", "1000", "--decimal-sep", ",", "--format", "general", "--thousands"},
                   "1000 = 1.000,00\n"},
        FormatCase{{"-e", "1,5*2", "--decimal-sep", "."}, "1.5*2 = 3\n"}),
    RowName<&FormatCase::arguments>{});

// The locale reaches only the child process, as its LC_ALL, so the test program's own locale stays
// as it is. Tests that call runCli directly get "C" and therefore a decimal point.
CliRun runInLocale(const std::string& locale, std::vector<std::string> arguments) {
    CliSetup setup;
    setup.locale = locale;
    setup.arguments = std::move(arguments);
    return runCli(setup);
}

// The separator is rewritten in the echoed entry as well as in the result, and in both directions:
// a point becomes a comma under de_DE, a comma becomes a point under en_US.
TEST(Locale, DecimalSeparatorComesFromTheLocale) {
    EXPECT_EQ(runInLocale("de_DE.UTF-8", {"-e", "1.5+1", "-e", "H2SO4"}).out,
              "1,5+1 = 2,5\nH2SO4 = 98,07948\n");
    EXPECT_EQ(runInLocale("de_DE.UTF-8", {"-e", "1000", "--format", "general", "--thousands"}).out,
              "1000 = 1.000,00\n");
    EXPECT_EQ(runInLocale("en_US.UTF-8", {"-e", "1,5+1"}).out, "1.5+1 = 2.5\n");
}

// --thousands holds the decimals at 2, and says so once when told otherwise.
TEST(Thousands, OtherDecimalsAreHeldAtTwoWithOneWarning) {
    const struct {
        std::vector<std::string> arguments;
        std::string warning;
    } cases[] = {
        {{"--thousands", "--decimals", "5"},
         "quorvane-cli: --thousands holds the decimals at 2, not 5\n"},
        {{"--decimals", "0", "--format", "general", "--thousands"},
         "quorvane-cli: --thousands holds the decimals at 2, not 0\n"},
        {{"--thousands", "--decimals", "2"}, ""},
        {{"--thousands"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // Two entries, so that a warning given once per entry would appear twice and fail the
        // comparison of the whole standard error.
        arguments.insert(arguments.end(), {"-e", "12345.678", "-e", "1"});
        const CliRun run = runCli(arguments);
        // The label is built from the extended list because the last row has a single option:
        // there arguments[1] is the "-e" just added, while c.arguments[1] would be out of range.
        const std::string options = arguments[0] + " " + arguments[1];
        EXPECT_EQ(run.exitCode, 0) << options;
        EXPECT_EQ(run.out, "12345.678 = 12,345.68\n1 = 1.00\n") << options;
        EXPECT_EQ(run.err, c.warning) << options;
    }
}

// Results read back as numbers whatever the locale: the plain "-" and no
// direction marks, where Swedish writes U+2212 and Persian marks its minus
// and has a decimal sign of its own; the engine's separator stands for it.
TEST(Locale, ResultsHaveThePlainMinusAndNoDirectionMarks) {
    // The digit grouping still follows the locale: -1234567 is split by U+00A0 in Swedish and by
    // U+066C in Persian. Each row starts with "-e", so arguments[1] in the failure messages below
    // is the entry.
    const struct {
        const char* locale;
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {"sv_SE.UTF-8", {"-e", "-5", "--format", "general"}, "-5 = -5,00\n"},
        {"sv_SE.UTF-8", {"-e", "2-7"}, "2-7 = -5\n"},
        {"sv_SE.UTF-8", {"-e", "-1E-5*1"}, "-1E-5*1 = -1E-05\n"},
        {"sv_SE.UTF-8", {"-e", "-1000", "--format", "scientific"}, "-1000 = -1,00 E+03\n"},
        {"sv_SE.UTF-8", {"-e", "-1234567", "--thousands"}, "-1234567 = -1\u00A0234\u00A0567,00\n"},
        {"fa_IR.UTF-8", {"-e", "-5", "--format", "general"}, "-5 = -5,00\n"},
        {"fa_IR.UTF-8", {"-e", "1,5-7"}, "1,5-7 = -5,5\n"},
        {"fa_IR.UTF-8", {"-e", "-1000", "--format", "scientific"}, "-1000 = -1,00 E+03\n"},
        {"fa_IR.UTF-8", {"-e", "-1234567", "--thousands"}, "-1234567 = -1\u066C234\u066C567,00\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = runInLocale(c.locale, c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.locale << " " << c.arguments[1];
        EXPECT_EQ(run.out, c.out) << c.locale << " " << c.arguments[1];
    }
}

// The option also governs how the entry is read: under de_DE the typed comma turns into a point
// before 1.5+1 is calculated.
TEST(Locale, ExplicitSeparatorWinsOverTheLocale) {
    EXPECT_EQ(runInLocale("de_DE.UTF-8", {"-e", "1,5+1", "--decimal-sep", "."}).out,
              "1.5+1 = 2.5\n");
}

}  // namespace
