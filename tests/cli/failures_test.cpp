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

// Runs quorvane-cli as a child process and checks its exit status and exact output when a file
// cannot be read or written, when options are wrong, and when help or the version is asked for.
// File failures end with status 1 and bad options with status 2. Tests that need files make them
// in a TemporaryFolder of their own, and the entry count after the run shows whether the program
// left anything behind. Plain cases hand an argument list to runCli, while those that need a
// process limit or another standard output fill in a CliSetup first.
const std::string kUsageLine = "Usage: quorvane-cli [OPTIONS] [FILE...]\n";

TEST(UnreadableFile, EndsWithOneMessageAfterTheLinesBefore) {
    TemporaryFolder folder;
    const std::string good = folder.write("good.tsk", "H2O\n2+3\n");
    const std::string missing = folder.path("missing.tsk");
    // The good file stands on both sides of the missing one. Its records are expected once, so the
    // run must stop at the first file it cannot read rather than skip it and go on.
    const CliRun run = runCli({good, missing, good});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "H2O = 18.01528\n2+3 = 5\n");
    EXPECT_EQ(run.err, "quorvane-cli: " + missing + ": No such file or directory\n");
}

TEST(UnreadableFile, FolderIsNamedWithTheReason) {
    TemporaryFolder folder;
    // The task has no line end after its last line, yet its record is still printed with one.
    const std::string good = folder.write("good.tsk", "H2O");
    // An empty name gives the folder itself. The expected message is built from the same path(""),
    // so both sides spell the folder alike.
    const CliRun run = runCli({good, folder.path("")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "H2O = 18.01528\n");
    EXPECT_EQ(run.err, "quorvane-cli: " + folder.path("").string() + ": Is a directory\n");
}

TEST(UnreadableFile, NewHistoryFileIsNotCreated) {
    TemporaryFolder folder;
    const std::string history = folder.path("history.txt");
    const std::string missing = folder.path("missing.tsk");
    // The good file comes first, so there is already a record for the history file when the
    // missing one is reached. The task file is written while this list is built, before the
    // program starts.
    const CliRun run = runCli({"-o", history, folder.write("good.tsk", "H2O\n"), missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quorvane-cli: " + missing + ": No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(history));
    EXPECT_EQ(folder.entryCount(), 1u);  // the task file
}

TEST(UnwritableOutput, FolderAsHistoryFileIsLeftAsItWas) {
    TemporaryFolder folder;
    // A witness inside the folder: its content and the entry count show that the folder was
    // neither replaced nor added to.
    folder.write("kept.txt", "kept");
    const CliRun run = runCli({"-o", folder.path(""), "-e", "H2O"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvane-cli: " + folder.path("").string() + ": Is a directory\n");
    EXPECT_EQ(TemporaryFolder::read(folder.path("kept.txt")), "kept");
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(UnwritableOutput, MissingFolderIsNamed) {
    TemporaryFolder folder;
    // The folder part of this path does not exist. The message must carry the whole path as given
    // to -o, not just the missing folder.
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
    // A record takes at least 10 bytes ("H2SO4 = " and CR LF) before its digits, so 20000 of them
    // need over 200,000 bytes, well past the limit of 100,000 set below.
    for (int i = 0; i < 20000; ++i) task += "H2SO4\n";
    CliSetup setup;
    setup.arguments = {"-o", history, folder.write("task.tsk", task)};
    setup.childSetup = [] {
        // By default SIGXFSZ kills a process that writes past its limit. When it is ignored, the
        // write fails with EFBIG instead, which is the "File too large" expected below.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // The current limits are read first so that the hard limit keeps its value and just the
        // soft one is lowered. A hard limit left at 0 would be below the soft one, and setrlimit
        // would refuse the pair.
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
    // /dev/full can be opened like any device, but writes to it fail with ENOSPC. The error
    // therefore shows up when the output is written, not when it is opened.
    setup.outputFile = "/dev/full";
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quorvane-cli: standard output: No space left on device\n");
}

// One row of the table: the command line, and the text expected between "quorvane-cli: " and the
// line that points to --help.
struct BadOptionsCase {
    std::vector<std::string> arguments;
    std::string problem;
};

class BadOptions : public testing::TestWithParam<BadOptionsCase> {};

// Two lines, as GNU programs do: what is wrong (getopt's own words for an
// option it cannot place), then where to read more.
TEST_P(BadOptions, ShowTheProblemAndWhereHelpIsWithStatus2) {
    TemporaryFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        // The table is built before any folder exists, so "OUT" stands in for a path there. Only
        // an argument that is exactly "OUT" is replaced; a form such as "--output=OUT" would reach
        // the program unchanged.
        if (argument == "OUT") argument = folder.path("out.txt");
    }
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvane-cli: " + GetParam().problem +
                           "\nTry 'quorvane-cli --help' for more information.\n");
    // In the rows with OUT this also shows that a bad option leaves no output file behind, even
    // where -o comes before the mistake.
    EXPECT_EQ(folder.entryCount(), 0u) << "nothing is written for bad options";
}

// Rows come in groups: options getopt rejects, values out of range or malformed, and options that
// exclude each other. getopt words short and long options differently, so "-e" and "--expr"
// without a value have separate rows. "--dec" begins both --decimals and --decimal-sep and is
// ambiguous, and "-rx" is reported for its first unknown letter, 'r'. The two --thousands rows
// differ in whether --format is left of it or right of it, since the order must not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    testing::Values(
        BadOptionsCase{{"--bogus"}, "unrecognized option '--bogus'"},
        BadOptionsCase{{"-x"}, "invalid option -- 'x'"},
        BadOptionsCase{{"-e"}, "option requires an argument -- 'e'"},
        BadOptionsCase{{"-o", "OUT", "--decimals"}, "option '--decimals' requires an argument"},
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
        BadOptionsCase{{"--raw=yes"}, "option '--raw' doesn't allow an argument"},
        BadOptionsCase{{"--help=yes"}, "option '--help' doesn't allow an argument"},
        BadOptionsCase{{"--bogus=1"}, "unrecognized option '--bogus=1'"},
        BadOptionsCase{{"--dec", "2"},
                       "option '--dec' is ambiguous; possibilities: '--decimals' '--decimal-sep'"},
        BadOptionsCase{{"-rx"}, "invalid option -- 'r'"},
        BadOptionsCase{{"--expr"}, "option '--expr' requires an argument"},
        BadOptionsCase{{"-j", "0", "-o", "OUT", "-e", "1"},
                       "--jobs takes a whole number from 1 up, not '0'"},
        BadOptionsCase{{"--jobs=-1"}, "--jobs takes a whole number from 1 up, not '-1'"},
        BadOptionsCase{{"--jobs", "2x"}, "--jobs takes a whole number from 1 up, not '2x'"},
        BadOptionsCase{{"--jobs="}, "--jobs takes a whole number from 1 up, not ''"},
        BadOptionsCase{{"-j"}, "option requires an argument -- 'j'"},
        BadOptionsCase{{"--thousands", "--format", "scientific"},
                       "--thousands goes with --format general only"},
        BadOptionsCase{{"--format", "automatic", "-o", "OUT", "--thousands", "-e", "1"},
                       "--thousands goes with --format general only"},
        BadOptionsCase{{"--strict", "--bogus"}, "unrecognized option '--bogus'"},
        BadOptionsCase{{"-e", "1", "task.tsk"}, "-e and FILE arguments cannot be combined"},
        BadOptionsCase{{"--tsv", "-o", "OUT"},
                       "--tsv and -o cannot be combined: a history file holds history lines"}),
    RowName<&BadOptionsCase::arguments>{});

TEST(HelpAndVersion, HelpGoesToStandardOutput) {
    const CliRun run = runCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.substr(0, kUsageLine.size()), kUsageLine);
    EXPECT_NE(run.out.find("--decimal-sep SEP"), std::string::npos);
    // These pieces are searched for one by one, so the text around them may change freely. Those
    // with leading blanks and a line end also fix the layout of the exit status list.
    for (const char* documented :
         {"-j, --jobs N", "--strict", "  0  all went well\n",
          "  1  a file cannot be read or written (wins over 3)\n", "  2  bad options\n",
          "  3  with --strict", "A line ends at CR LF,\nLF or a lone CR.",
          "longer than 64 MiB ends the run"}) {
        EXPECT_NE(run.out.find(documented), std::string::npos) << documented;
    }
    EXPECT_TRUE(
        run.out.ends_with("\n\nReport bugs to: <https://www.example.org/quorvane/issues>\n"))
        << run.out;
    EXPECT_EQ(run.err, "");
    // The short option must give the same text, byte for byte.
    EXPECT_EQ(runCli({"-h"}).out, run.out);
}

TEST(HelpAndVersion, VersionIsTheProjectVersion) {
    const CliRun run = runCli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The text is joined by the compiler from adjacent literals, so QUORVANE_VERSION has to be a
    // string literal.
    EXPECT_EQ(run.out, "quorvane-cli " QUORVANE_VERSION
                       "\nLicense: MIT\n"
                       "Copyright (C) 2026 Quorvane developers\n"
                       "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
