// The tab-separated columns for scripts: entry, normalized entry, translation,
// result, unrecognised symbol.
#include <gtest/gtest.h>

#include <string>

#include "cli_process.h"

namespace {

const std::string kHeader = "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\n";

TEST(Tsv, HeaderAndFiveColumnsPerLine) {
    TemporaryFolder folder;
    const CliRun run =
        runCli({"--tsv", folder.write("task.tsk", "H2SO4\nh2so4\n2-ln3\nNaCl = 58.44\n\n")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kHeader +
                           "H2SO4\tH2SO4\t1.00794*2+32.066+15.9994*4\t98.07948\t\n"
                           "h2so4\tH2So4\t1.00794*2+\tSo isn't chemical symbol!\tSo\n"
                           "2-ln3\t2-ln3\t2+-1*ln3\t0.90138771133189\t\n"
                           "NaCl \tNaCl\t22.98977+35.4527\t58.44247\t\n"
                           "\t\t\t\t\n");
}

TEST(Tsv, ResultColumnFollowsTheFormatOrRaw) {
    EXPECT_EQ(runCli({"--tsv", "--format", "general", "-e", "5.50"}).out,
              kHeader + "5.50\t5.50\t5.50\t5.50\t\n");
    EXPECT_EQ(runCli({"--tsv", "-e", "5.50"}).out, kHeader + "5.50\t5.50\t5.50\t5.5\t\n");
    EXPECT_EQ(runCli({"--tsv", "--raw", "--format", "scientific", "-e", "5.50"}).out,
              kHeader + "5.50\t5.50\t5.50\t5.50\t\n");
}

TEST(Tsv, TabsCrsAndBackslashesInAFieldAreEscaped) {
    // The normalizer drops the tab and the CR; the backslash reaches the evaluator.
    // A CR ends a line of a file, so the entry is given with -e.
    const CliRun run = runCli({"--tsv", "-e", "H2\tO\r\\"});
    EXPECT_EQ(run.out,
              kHeader + "H2\\tO\\r\\\\\tH2O\\\\\t1.00794*2+15.9994\\\\\tSyntax error!\t\n");
}

TEST(Tsv, EmptyInputGivesTheHeaderOnly) {
    EXPECT_EQ(runCli({"--tsv"}, "").out, kHeader);
}

}  // namespace
