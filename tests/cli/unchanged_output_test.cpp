// Options added later leave the output of the others as it was: each file of
// data/unchanged_output was written by quorvane-cli before the solution options
// existed, from the same task file, and must come out byte for byte the same.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/row_name.h"

namespace {

const std::string kFolder = QUORVANE_UNCHANGED_OUTPUT_DIR;

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct EarlierRun {
    std::string expected;  // the file the run wrote then
    std::vector<std::string> options;
};

class UnchangedOutput : public ::testing::TestWithParam<EarlierRun> {};

TEST_P(UnchangedOutput, IsByteForByteWhatItWas) {
    std::vector<std::string> arguments = GetParam().options;
    arguments.push_back(kFolder + "/entries.tsk");
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, contents(kFolder + "/" + GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UnchangedOutput,
    ::testing::Values(EarlierRun{"plain.out", {}}, EarlierRun{"tsv.out", {"--tsv"}},
                      EarlierRun{"composition.out", {"--composition"}},
                      EarlierRun{"composition_tsv.out", {"--composition", "--tsv"}},
                      EarlierRun{"exact.out", {"--exact", "--adduct", "[M+Na]+"}},
                      EarlierRun{"exact_tsv.out", {"--tsv", "--exact", "--adduct", "[M+H]+"}},
                      EarlierRun{"general_comma.out",
                                 {"--format", "general", "--decimals", "3", "--decimal-sep", ",",
                                  "--composition"}}),
    quorvane::test_support::RowName<&EarlierRun::expected>{});

}  // namespace
