// A task file is calculated on several threads; what comes out must be exactly
// what the same lines give one by one through standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_process.h"
#include "support/formula_corpus.h"

namespace {

// Real compounds, with lines that fail in every way mixed in, over many chunks.
std::string mixedTaskFile() {
    std::string task;
    const char* troubles[] = {"h2so4", "Xo", "(2+3", "5/(2-2)", "", "ln0", "1e400", "2=3"};
    int n = 0;
    for (const auto& compound : quorvane::testing::readCompounds(QUORVANE_FORMULAS_TSV)) {
        task += compound.formula + (n % 3 ? "\n" : "\r\n");
        if (++n % 7 == 0) task += std::string(troubles[n % 8]) + "\n";
    }
    return task;
}

TEST(ParallelFile, MatchesLineByLineCalculation) {
    const std::string task = mixedTaskFile();
    TemporaryFolder folder;
    const std::string path = folder.write("compounds.tsk", task);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--tsv"}, {"--format", "scientific", "--decimals", "4"}}) {
        std::vector<std::string> fileArguments = options;
        fileArguments.push_back(path);
        const CliRun fromFile = runCli(fileArguments);
        const CliRun fromPipe = runCli(options, task);
        EXPECT_EQ(fromFile.exitCode, 0);
        EXPECT_GT(std::count(fromFile.out.begin(), fromFile.out.end(), '\n'), 3000);
        EXPECT_EQ(fromFile.out, fromPipe.out);
    }
}

// However many threads calculate it, a file gives the same bytes; here over
// enough chunks that every thread has several.
TEST(ParallelFile, SameOutputForEveryNumberOfJobs) {
    const std::string compounds = mixedTaskFile();
    std::string task;
    for (int i = 0; i < 4; ++i) task += compounds;
    TemporaryFolder folder;
    const std::string path = folder.write("compounds.tsk", task);
    const CliRun fromPipe = runCli({}, task);
    ASSERT_EQ(fromPipe.exitCode, 0);
    EXPECT_GT(std::count(fromPipe.out.begin(), fromPipe.out.end(), '\n'), 12000);
    for (const std::vector<std::string>& jobs : {std::vector<std::string>{},
                                                 {"-j", "1"},
                                                 {"-j2"},
                                                 {"--jobs", "3"},
                                                 {"--jobs=7"},
                                                 {"-j", "64"},
                                                 {"-j", "100000"}}) {
        std::vector<std::string> arguments = jobs;
        arguments.push_back(path);
        const CliRun fromFile = runCli(arguments);
        EXPECT_EQ(fromFile.exitCode, 0) << (jobs.empty() ? "default" : jobs.back());
        EXPECT_EQ(fromFile.err, "");
        EXPECT_TRUE(fromFile.out == fromPipe.out) << (jobs.empty() ? "default" : jobs.back());
    }
}

}  // namespace
