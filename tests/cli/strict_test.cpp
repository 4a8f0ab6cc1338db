// --strict: a script can tell a message of the calculation from a result by the
// exit status, 3; a file failure (1) wins over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace {

struct StrictCase {
    std::string name;
    std::vector<std::string> arguments;  // "TASK" stands for a task file of `task`
    std::string task;
    int exitCode;
};

class Strict : public testing::TestWithParam<StrictCase> {};

TEST_P(Strict, ExitStatusTellsMessagesFromResults) {
    TemporaryFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "TASK") argument = folder.write("task.tsk", GetParam().task);
        if (argument == "MISSING") argument = folder.path("missing.tsk");
        if (argument == "OUT") argument = folder.path("out.txt");
    }
    const CliRun run = runCli(arguments, GetParam().task);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // The records are written all the same.
    if (run.exitCode != 2 && GetParam().arguments[1] != "-o") {
        EXPECT_NE(run.out, "");
    }
}

// Many lines, so that a file is calculated in chunks on several threads.
std::string manyLines(const std::string& last) {
    std::string task;
    for (int i = 0; i < 20000; ++i) task += i % 2 ? "H2O\n" : "2.5*3\n";
    return task + last;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Strict,
    testing::Values(
        StrictCase{"NumbersAndEmptyLines", {"--strict", "TASK"}, "H2O\n\n2+3\n\n", 0},
        StrictCase{"UnknownSymbol", {"--strict", "-e", "H2O", "-e", "h2so4"}, "", 3},
        StrictCase{"SyntaxError", {"--strict", "-"}, "2+\nH2O\n", 3},
        StrictCase{"DivisionByZero", {"--strict", "--format", "general", "-e", "5/0"}, "", 3},
        StrictCase{"TextHandedBackUnchanged", {"--strict", "-e", "5%"}, "", 3},
        StrictCase{"RawNumber", {"--strict", "--raw", "-e", "5.50"}, "", 0},
        StrictCase{"GroupedNumberIsANumber", {"--strict", "--thousands", "-e", "1000000"}, "", 0},
        StrictCase{"Tsv", {"--strict", "--tsv", "-e", "Xo"}, "", 3},
        StrictCase{"WithoutStrictAMessageIsAResult", {"-e", "h2so4"}, "", 0},
        StrictCase{
            "LastOfManyLinesOnThreads", {"--strict", "-j", "4", "TASK"}, manyLines("ln0\n"), 3},
        StrictCase{"ManyLinesOnThreads", {"--strict", "-j", "4", "TASK"}, manyLines("ln2\n"), 0},
        StrictCase{"HistoryFile", {"--strict", "-o", "OUT", "TASK"}, "H2O\n(2+3\n", 3},
        StrictCase{"FileFailureWins", {"--strict", "TASK", "MISSING"}, "Xo\n", 1},
        StrictCase{
            "BadOptionsStayBadOptions", {"--strict", "--decimals", "13", "-e", "Xo"}, "", 2}),
    [](const testing::TestParamInfo<StrictCase>& info) { return info.param.name; });

}  // namespace
