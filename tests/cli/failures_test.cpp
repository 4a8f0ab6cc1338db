// Files that cannot be read or written, and bad options.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "cli_process.h"
#include "quorvane/version.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace {

const std::string kUsageLine = "Usage: quorvane-cli [OPTIONS] [FILE...]\n";

TEST(UnreadableFile, EndsWithOneMessageAfterTheLinesBefore) {
    TemporaryFolder folder;
    const std::string good = folder.write("good.tsk", "H2O\n2+3\n");
    const std::string missing = folder.path("missing.tsk");
    const CliRun run = runCli({good, missing, good});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "H2O = 18.01528\n2+3 = 5\n");
    EXPECT_EQ(run.err, "quorvane-cli: " + missing + ": No such file or directory\n");
}

TEST(UnreadableFile, FolderIsNamedWithTheReason) {
    TemporaryFolder folder;
    const std::string good = folder.write("good.tsk", "H2O");
    const CliRun run = runCli({good, folder.path("")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "H2O = 18.01528\n");
    EXPECT_EQ(run.err, "quorvane-cli: " + folder.path("").string() + ": Is a directory\n");
}

TEST(UnreadableFile, HistoryFileGetsTheLinesBefore) {
    TemporaryFolder folder;
    const std::string history = folder.path("history.txt");
    const std::string missing = folder.path("missing.tsk");
    const CliRun run = runCli({"-o", history, folder.write("good.tsk", "H2O\n"), missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quorvane-cli: " + missing + ": No such file or directory\n");
    EXPECT_EQ(TemporaryFolder::read(history), "H2O = 18.01528\r\n");
}

TEST(UnwritableOutput, FolderAsHistoryFileIsLeftAsItWas) {
    TemporaryFolder folder;
    folder.write("kept.txt", "kept");
    const CliRun run = runCli({"-o", folder.path(""), "-e", "H2O"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "quorvane-cli: " + folder.path("").string() + ": Filename refers to a directory\n");
    EXPECT_EQ(TemporaryFolder::read(folder.path("kept.txt")), "kept");
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(UnwritableOutput, MissingFolderIsNamed) {
    TemporaryFolder folder;
    const std::string history = folder.path("missing/history.txt");
    const CliRun run = runCli({"-o", history, "-e", "H2O"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quorvane-cli: " + history + ": No such file or directory\n");
}

// A write that fails part-way (here: the file size limit of the process, as a
// full disk would) leaves the old history file whole.
TEST(UnwritableOutput, WriteFailureKeepsTheOldHistoryFile) {
    TemporaryFolder folder;
    const std::string old = "H2O = 18.01528\r\n";
    const std::string history = folder.write("history.txt", old);
    std::string task;
    for (int i = 0; i < 20000; ++i) task += "H2SO4\n";
    CliSetup setup;
    setup.arguments = {"-o", history, folder.write("task.tsk", task)};
    setup.childSetup = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100'000;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quorvane-cli: " + history + ": File too large\n");
    EXPECT_EQ(TemporaryFolder::read(history), old);
    EXPECT_EQ(folder.entryCount(), 2u);  // the history file and the task file
}

TEST(UnwritableOutput, StandardOutputFailureIsReported) {
    CliSetup setup;
    setup.arguments = {"-e", "H2O"};
    setup.outputFile = "/dev/full";
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quorvane-cli: standard output: No space left on device\n");
}

struct BadOptionsCase {
    std::vector<std::string> arguments;
    std::string problem;
};

class BadOptions : public testing::TestWithParam<BadOptionsCase> {};

TEST_P(BadOptions, ShowTheProblemAndTheUsageWithStatus2) {
    TemporaryFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "OUT") argument = folder.path("out.txt");
    }
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
              "quorvane-cli: " + GetParam().problem + "\n");
    EXPECT_NE(run.err.find(kUsageLine), std::string::npos);
    EXPECT_EQ(folder.entryCount(), 0u) << "nothing is written for bad options";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    testing::Values(
        BadOptionsCase{{"--bogus"}, "unknown option '--bogus'"},
        BadOptionsCase{{"-x"}, "unknown option '-x'"},
        BadOptionsCase{{"-e"}, "option '-e' needs a value"},
        BadOptionsCase{{"-o", "OUT", "--decimals"}, "option '--decimals' needs a value"},
        BadOptionsCase{{"--format", "fancy"},
                       "--format takes automatic, general or scientific, not 'fancy'"},
        BadOptionsCase{{"--decimals", "13"},
                       "--decimals takes a whole number from 0 to 12, not '13'"},
        BadOptionsCase{{"--decimals", "-1"},
                       "--decimals takes a whole number from 0 to 12, not '-1'"},
        BadOptionsCase{{"--decimals", "2x"},
                       "--decimals takes a whole number from 0 to 12, not '2x'"},
        BadOptionsCase{{"--decimals", ""}, "--decimals takes a whole number from 0 to 12, not ''"},
        BadOptionsCase{{"--decimal-sep", ";"}, "--decimal-sep takes \".\" or \",\", not ';'"},
        BadOptionsCase{{"--raw=yes"}, "option '--raw' takes no value"},
        BadOptionsCase{{"--help=yes"}, "option '--help' takes no value"},
        BadOptionsCase{{"--bogus=1"}, "unknown option '--bogus'"},
        BadOptionsCase{{"--dec", "2"}, "unknown option '--dec'"},
        BadOptionsCase{{"-rx"}, "unknown option '-r'"},
        BadOptionsCase{{"--expr"}, "option '--expr' needs a value"},
        BadOptionsCase{{"-e", "1", "task.tsk"}, "-e and FILE arguments cannot be combined"},
        BadOptionsCase{{"--tsv", "-o", "OUT"},
                       "--tsv and -o cannot be combined: a history file holds history lines"}),
    RowName<&BadOptionsCase::arguments>{});

TEST(HelpAndVersion, HelpGoesToStandardOutput) {
    const CliRun run = runCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.substr(0, kUsageLine.size()), kUsageLine);
    EXPECT_NE(run.out.find("--decimal-sep SEP"), std::string::npos);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(runCli({"-h"}).out, run.out);
}

TEST(HelpAndVersion, VersionIsTheProjectVersion) {
    const CliRun run = runCli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "quorvane-cli " QUORVANE_VERSION "\n");
}

}  // namespace
