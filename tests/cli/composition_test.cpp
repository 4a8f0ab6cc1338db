// --composition: the mass percent by element after each history line, or with
// --tsv as a table of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace {

struct CompositionRun {
    std::vector<std::string> arguments;
    std::string out;
};

TEST(Composition, FollowsEachHistoryLineInAlignedColumns) {
    const CompositionRun runs[] = {
        {{"--composition", "-e", "H2SO4"},
         "H2SO4 = 98.07948\n"
         "  H  2  2.01588   2.0554 %\n"
         "  S  1   32.066  32.6939 %\n"
         "  O  4  63.9976  65.2508 %\n"},
        // Columns are as wide as their widest cell within the entry.
        {{"--composition", "-e", "Fe0.95O", "-e", "(NaCl)/2"},
         "Fe0.95O = 69.05215\n"
         "  Fe  0.95  53.05275  76.8300 %\n"
         "  O      1   15.9994  23.1700 %\n"
         "(NaCl)/2 = 29.221235\n"
         "  Na  0.5  11.494885  39.3374 %\n"
         "  Cl  0.5   17.72635  60.6626 %\n"},
        // Nothing for an entry without a composition.
        {{"--composition", "-e", "H2O+5", "-e", "2+3", "-e", "HCL", "-e", "H2O-H2O"},
         "H2O+5 = 23.01528\n"
         "2+3 = 5\n"
         "HCL = L isn't chemical symbol!\n"
         "H2O-H2O = 31.9988\n"
         "  O  2  31.9988  100.0000 %\n"},
        // The history line keeps its format; the table shows result texts.
        {{"--composition", "--format", "general", "--decimals", "1", "--decimal-sep", ",", "-e",
          "NaCl*2"},
         "NaCl*2 = 93,9\n"
         "  Na  1  22,98977  24,4845 %\n"
         "  Cl  2   70,9054  75,5155 %\n"},
    };
    for (const CompositionRun& run : runs) {
        const CliRun result = runCli(run.arguments);
        EXPECT_EQ(result.exitCode, 0) << run.arguments.back();
        EXPECT_EQ(result.out, run.out);
        EXPECT_EQ(result.err, "");
    }
}

TEST(Composition, WithTsvPrintsOnlyTheCompositionTable) {
    TemporaryFolder folder;
    const CliRun run = runCli({"--composition", "--tsv",
                               folder.write("task.tsk", "H2SO4\n2+3\nln(H2O)\n(NaCl)/2 = 29\n")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "entry\telement\tatoms\tmass\tmass_percent\n"
              "H2SO4\tH\t2\t2.01588\t2.05535347454942\n"
              "H2SO4\tS\t1\t32.066\t32.6938927490236\n"
              "H2SO4\tO\t4\t63.9976\t65.250753776427\n"
              "(NaCl)/2 \tNa\t0.5\t11.494885\t39.3374373122833\n"
              "(NaCl)/2 \tCl\t0.5\t17.72635\t60.6625626877167\n");
    EXPECT_EQ(runCli({"--composition", "--tsv", "--decimal-sep", ",", "-e", "Fe0,95O"}).out,
              "entry\telement\tatoms\tmass\tmass_percent\n"
              "Fe0,95O\tFe\t0,95\t53,05275\t76,8299756053939\n"
              "Fe0,95O\tO\t1\t15,9994\t23,1700243946061\n");
}

// A task file big enough to be calculated on several threads comes out in order.
TEST(Composition, LongTaskFileKeepsItsOrder) {
    TemporaryFolder folder;
    std::string task, expected;
    for (int i = 0; i < 3000; ++i) {
        task += i % 2 == 0 ? "H2O\n" : "2+3\n";
        expected += i % 2 == 0 ? "H2O = 18.01528\n  H  2  2.01588  11.1898 %\n"
                                 "  O  1  15.9994  88.8102 %\n"
                               : "2+3 = 5\n";
    }
    const CliRun run = runCli({"--composition", folder.write("task.tsk", task)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expected);
}

// An entry longer than the pieces long lines are cut into still gets its table.
TEST(Composition, AVeryLongEntryKeepsItsTable) {
    TemporaryFolder folder;
    const std::string entry = std::string(70000, ' ') + "H2O";
    const CliRun run = runCli({"--composition", folder.write("task.tsk", entry + "\n")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "H2O = 18.01528\n  H  2  2.01588  11.1898 %\n  O  1  15.9994  88.8102 %\n");
}

TEST(Composition, WithAHistoryFileIsAUsageError) {
    TemporaryFolder folder;
    const std::string history = folder.path("history.txt");
    const CliRun run = runCli({"--composition", "-o", history, "-e", "H2O"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--composition and -o cannot be combined"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(history));
}

}  // namespace
