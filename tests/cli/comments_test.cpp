// Comment lines in task files: a line whose first character beyond blanks and
// tabs is "#" is neither calculated nor printed.
#include <gtest/gtest.h>

#include <string>

#include "cli_process.h"

namespace {

const std::string kTaskFile =
    "# molar masses of the practical, 2024\r\n"
    "H2O\r\n"
    "   # indented\n"
    "\t#\ttabbed\n"
    "#NaCl = 58.44\n"
    "NaCl #\n"
    "\n"
    "#";
const std::string kHistoryLines =
    "H2O = 18.01528\n"
    "NaCl = 58.44247\n"
    " = \n";

TEST(Comments, AreSkippedInAFile) {
    TemporaryFolder folder;
    const CliRun run = runCli({folder.write("task.tsk", kTaskFile)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kHistoryLines);
    EXPECT_EQ(run.err, "");
}

TEST(Comments, AreSkippedOnStandardInput) {
    EXPECT_EQ(runCli({}, kTaskFile).out, kHistoryLines);
}

TEST(Comments, AreSkippedOnEveryThreadAndInAHistoryFile) {
    TemporaryFolder folder;
    std::string big;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        big += "# line " + std::to_string(i) + "\nH2O\n";
        expected += "H2O = 18.01528\r\n";
    }
    const std::string task = folder.write("big.tsk", big);
    const std::string saved = folder.path("saved.txt");
    const CliRun run = runCli({"--jobs", "4", "-o", saved, task});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(TemporaryFolder::read(saved), expected);
}

TEST(Comments, AnEntryGivenWithDashEIsCalculatedAsItIs) {
    // Only task-file lines can be comments; "#" itself is dropped by the normalizer.
    EXPECT_EQ(runCli({"-e", "#5"}).out, "5 = 5\n");
}

TEST(Comments, TerminalCommandsAreEntriesInAPipe) {
    // Piped input is calculated line by line as before, "quit" and "help" included.
    EXPECT_EQ(runCli({}, "quit\nhelp\nH2O\n").out,
              "QuIt = Qu isn't chemical symbol!\n"
              "HeLp = Lp isn't chemical symbol!\n"
              "H2O = 18.01528\n");
}

}  // namespace
