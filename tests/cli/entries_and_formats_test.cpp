// Entries given with -e, shown in each number format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace {

TEST(Entries, UnrecognisedSymbolIsAResult) {
    const CliRun run = runCli({"-e", "h2so4"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "H2So4 = So isn't chemical symbol!\n");
    EXPECT_EQ(run.err, "");
}

TEST(Entries, MolarMass) {
    EXPECT_EQ(runCli({"-e", "H2SO4"}).out, "H2SO4 = 98.07948\n");
}

TEST(Entries, RepeatedInTheirOrder) {
    const CliRun run = runCli({"-e", "1+1", "--expr", "2*3", "--expr=nacl", "-e", "-5+3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "1+1 = 2\n2*3 = 6\nNaCl = 58.44247\n-5+3 = -2\n");
}

TEST(Entries, AnEqualsSignIsPartOfTheEntry) {
    // Only task-file lines are cut; the normalizer drops the "=" of an entry.
    EXPECT_EQ(runCli({"-e", "2=3"}).out, "23 = 23\n");
}

struct FormatCase {
    std::vector<std::string> arguments;
    std::string expected;
};

class Formats : public testing::TestWithParam<FormatCase> {};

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
        FormatCase{{"-e", "H2SO4", "--format", "scientific"}, "H2SO4 = 9.81 E+01\n"},
        FormatCase{{"-e", "1000", "--format", "scientific"}, "1000 = 1.00 E+03\n"},
        FormatCase{{"-e", "1000", "--format", "scientific", "--decimals", "0"}, "1000 = 1. E+03\n"},
        FormatCase{{"-e", "0.000123", "--format", "scientific"}, "0.000123 = 1.23 E-04\n"},
        FormatCase{{"-e", "-1000", "--format", "scientific"}, "-1000 = -1.00 E+03\n"},
        FormatCase{{"-e", "9.995", "--format", "scientific"}, "9.995 = 1.00 E+01\n"},
        // The separator box counts only under General.
        FormatCase{{"-e", "1000", "--format", "scientific", "--thousands"}, "1000 = 1.00 E+03\n"},
        FormatCase{{"-e", "1000", "--thousands"}, "1000 = 1000\n"},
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

CliRun runInLocale(const std::string& locale, std::vector<std::string> arguments) {
    CliSetup setup;
    setup.locale = locale;
    setup.arguments = std::move(arguments);
    return runCli(setup);
}

TEST(Locale, DecimalSeparatorComesFromTheLocale) {
    EXPECT_EQ(runInLocale("de_DE.UTF-8", {"-e", "1.5+1", "-e", "H2SO4"}).out,
              "1,5+1 = 2,5\nH2SO4 = 98,07948\n");
    EXPECT_EQ(runInLocale("de_DE.UTF-8", {"-e", "1000", "--format", "general", "--thousands"}).out,
              "1000 = 1.000,00\n");
    EXPECT_EQ(runInLocale("en_US.UTF-8", {"-e", "1,5+1"}).out, "1.5+1 = 2.5\n");
}

TEST(Locale, ExplicitSeparatorWinsOverTheLocale) {
    EXPECT_EQ(runInLocale("de_DE.UTF-8", {"-e", "1,5+1", "--decimal-sep", "."}).out,
              "1.5+1 = 2.5\n");
}

}  // namespace
