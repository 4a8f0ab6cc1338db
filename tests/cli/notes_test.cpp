// --notes: a reading note after each history line that has one, or a last
// column with --tsv; the same on the parallel path, and nothing without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace {

// `entry` is what the user types and `line` is what the history shows, with the entry normalized.
// `note` leaves out the "  note: " that noteLines puts before it.
struct NotedEntry {
    std::string entry;
    std::string line;  // the history line
    std::string note;  // empty: none
};

const std::vector<NotedEntry> kNoted = {
    {"co2", "Co2 = 117.8664", "Read as Co2; CO2 gives 44.0095."},
    {"h2so4", "H2So4 = So isn't chemical symbol!", "Read as H2So4; H2SO4 gives 98.07948."},
    {"CuSO4.5H2O", "CuSO4.5H2O = 185.62458",
     "4.5 is read as one number; as a hydrate, CuSO4·5H2O gives 249.686."},
    {"CuSO4 5H2O", "CuSO45H2O = 833.60028",
     "The blank is dropped, so 45 is read as one count; as a hydrate, CuSO4·5H2O gives 249.686."},
    {"NaCl 2H2O", "NaCl2H2O = 111.91045",
     "The blank is dropped, so 2 is read as the count of Cl; as a hydrate, NaCl·2H2O gives "
     "94.47303."},
    {"CuSO4*5H2O", "CuSO4*5H2O = 433.61528",
     "The \"*\" multiplies one element; as a hydrate, CuSO4·5H2O gives 249.686."},
    {"C6H5-CH3", "C6H5-CH3 = 68.11702",
     "The \"-\" subtracts; without it, C6H5CH3 gives 92.13842. Read element by element; as "
     "formula units: 62.06938 (--formula-units)."},
    {"Fe(III)", "Fe(III) = 436.55841",
     "(III) is read as element symbols; without it, Fe gives 55.845."},
    {"2*H2O", "2*H2O = 20.03116",
     "Read element by element; as formula units: 36.03056 (--formula-units)."},
    {"2.5/NaCl", "2.5/NaCl = 35.5614440196226",
     "Read element by element; as formula units: 0.0427771105499134 (--formula-units)."},
    {"H2SO4", "H2SO4 = 98.07948", ""},
    {"2+3", "2+3 = 5", ""},
    {"", " = ", ""},
};

// The expected output for the entries in order. An entry without a note adds only its history
// line, so a stray or empty note line would show as a difference.
std::string noteLines(const std::vector<NotedEntry>& entries) {
    std::string out;
    for (const NotedEntry& e : entries) {
        out += e.line + "\n";
        if (!e.note.empty()) out += "  note: " + e.note + "\n";
    }
    return out;
}

// Repeats the whole list, not each entry in turn, so the expected output is noteLines repeated as
// often. The empty entry becomes an empty line of the file.
std::string taskFile(const std::vector<NotedEntry>& entries, int times) {
    std::string task;
    for (int i = 0; i < times; ++i) {
        for (const NotedEntry& e : entries) task += e.entry + "\n";
    }
    return task;
}

TEST(Notes, FollowTheHistoryLinesThatHaveOne) {
    std::vector<std::string> arguments{"--notes"};
    // Each entry has its own -e, the empty one too, and the output must follow the order of the
    // arguments.
    for (const NotedEntry& e : kNoted) {
        arguments.push_back("-e");
        arguments.push_back(e.entry);
    }
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, noteLines(kNoted));
    EXPECT_EQ(run.err, "");
}

// A task file long enough for several threads gives the same lines in order,
// for one thread and for several.
TEST(Notes, KeepTheirPlaceOnEveryNumberOfThreads) {
    TemporaryFolder folder;
    // 13 entries 400 times make 5,200 lines.
    const std::string task = folder.write("task.tsk", taskFile(kNoted, 400));
    std::string expected;
    for (int i = 0; i < 400; ++i) expected += noteLines(kNoted);
    // Both runs are compared with one expected text, so neither order nor content may depend on
    // the number of threads.
    for (const char* jobs : {"1", "4"}) {
        const CliRun run = runCli({"--notes", "-j", jobs, task});
        EXPECT_EQ(run.exitCode, 0) << jobs;
        EXPECT_EQ(run.out, expected) << jobs;
    }
}

TEST(Notes, WithTsvAreTheLastColumn) {
    TemporaryFolder folder;
    // The last line carries an old result. It is dropped from the calculation, but the blank
    // before "=" stays in the entry column, while the normalized column has none.
    const std::string task = folder.write("task.tsk", "co2\nH2O\nCuSO4*5H2O = 433\n");
    // The row for H2O ends in two tabs, for an empty symbol and an empty note, so every row keeps
    // six columns.
    const std::string expected =
        "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\tnote\n"
        "co2\tCo2\t58.9332*2\t117.8664\t\tRead as Co2; CO2 gives 44.0095.\n"
        "H2O\tH2O\t1.00794*2+15.9994\t18.01528\t\t\n"
        "CuSO4*5H2O \tCuSO4*5H2O\t63.546+32.066+15.9994*4*5+1.00794*2+15.9994\t433.61528\t\t"
        "The \"*\" multiplies one element; as a hydrate, CuSO4·5H2O gives 249.686.\n";
    for (const char* jobs : {"1", "3"}) {
        const CliRun run = runCli({"--notes", "--tsv", "-j", jobs, task});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, expected) << jobs;
    }
}

// Results in a note are shown as the history line shows its result.
TEST(Notes, ShowResultsInTheChosenFormat) {
    // One decimal applies to the result and to the note alike: 117.8664 becomes 117.9, and 44.0095
    // becomes 44.0 with its zero kept.
    EXPECT_EQ(runCli({"--notes", "--format", "general", "--decimals", "1", "-e", "co2"}).out,
              "Co2 = 117.9\n  note: Read as Co2; CO2 gives 44.0.\n");
    // The separator also changes the part of the entry that the note quotes: the typed 4.5 appears
    // as 4,5.
    EXPECT_EQ(runCli({"--notes", "--decimal-sep", ",", "-e", "CuSO4.5H2O"}).out,
              "CuSO4,5H2O = 185,62458\n"
              "  note: 4,5 is read as one number; as a hydrate, CuSO4·5H2O gives 249,686.\n");
    // The alternative is calculated with the chosen table, so H2SO4 gives 98.072 here and not the
    // 98.07948 of the classic weights.
    EXPECT_EQ(runCli({"--notes", "--weights", "2024", "-e", "h2so4"}).out,
              "H2So4 = So isn't chemical symbol!\n"
              "  note: Read as H2So4; H2SO4 gives 98.072.\n");
    // With formulas as units the reading element by element is not the one in use.
    EXPECT_EQ(runCli({"--notes", "--formula-units", "-e", "2H2O", "-e", "co2"}).out,
              "2H2O = 36.03056\nCo2 = 117.8664\n  note: Read as Co2; CO2 gives 44.0095.\n");
}

// The order of the additions' lines: the composition, then the note.
TEST(Notes, ComeAfterTheComposition) {
    // The composition follows the reading in use, where "*2" applies to Cl alone: one Na and two
    // Cl, with Na at 22.98977 / 93.89517 = 24.4845 %.
    EXPECT_EQ(runCli({"--notes", "--composition", "-e", "NaCl*2"}).out,
              "NaCl*2 = 93.89517\n"
              "  Na  1  22.98977  24.4845 %\n"
              "  Cl  2   70.9054  75.5155 %\n"
              "  note: Read element by element; as formula units: 116.88494 "
              "(--formula-units).\n");
    // The table has one row for each element, so the entry's note is repeated on both rows.
    EXPECT_EQ(runCli({"--notes", "--composition", "--tsv", "-e", "NaCl*2"}).out,
              "entry\telement\tatoms\tmass\tmass_percent\tnote\n"
              "NaCl*2\tNa\t1\t22.98977\t24.4845075630621\tRead element by element; as formula "
              "units: 116.88494 (--formula-units).\n"
              "NaCl*2\tCl\t2\t70.9054\t75.5154924369379\tRead element by element; as formula "
              "units: 116.88494 (--formula-units).\n");
}

// The note comes last: after the exact masses, the ions and the pattern.
TEST(Notes, ComeAfterTheExactMassesAndThePattern) {
    const CliRun run =
        runCli({"--notes", "--exact", "--adduct", "[M+H]+", "--pattern", "-e", "NaCl*2"});
    EXPECT_EQ(run.exitCode, 0);
    // A part that is missing gives npos, the largest value. Once the note is known to be there,
    // the chain of comparisons below therefore fails for a missing part as well as for a wrong
    // order.
    const std::size_t exact = run.out.find("  exact: ");
    const std::size_t ion = run.out.find("  [M+H]+ ");
    const std::size_t pattern = run.out.find("  M+0 ");
    const std::size_t note = run.out.find("  note: ");
    ASSERT_NE(note, std::string::npos) << run.out;
    EXPECT_LT(exact, ion);
    EXPECT_LT(ion, pattern);
    EXPECT_LT(pattern, note);
    // Compares everything from the note to the end of the output, so nothing may follow it.
    EXPECT_EQ(run.out.substr(note),
              "  note: Read element by element; as formula units: "
              "116.88494 (--formula-units).\n");
}

// With --pattern and --tsv the rows are the pattern's peaks: no place for a note.
TEST(Notes, WithThePatternsTableAreAUsageError) {
    // Refused before any result is written: exit code 2 and an empty standard output.
    const CliRun run = runCli({"--notes", "--pattern", "--tsv", "-e", "co2"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot be combined with --notes"), std::string::npos) << run.err;
}

TEST(Notes, AreLeftOutWithoutTheOption) {
    std::string expected;
    std::vector<std::string> arguments;
    for (const NotedEntry& e : kNoted) {
        arguments.push_back("-e");
        arguments.push_back(e.entry);
        // Only the history line is expected, though most of these entries have a note when --notes
        // is given.
        expected += e.line + "\n";
    }
    EXPECT_EQ(runCli(arguments).out, expected);
    // The same entries are run again as a table, with the option put before them.
    arguments.insert(arguments.begin(), "--tsv");
    const CliRun tsv = runCli(arguments);
    // Only the header is compared, and it must end at the fifth column; the search below covers
    // the rows too.
    EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n')),
              "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol");
    EXPECT_EQ(tsv.out.find("note"), std::string::npos);
}

TEST(Notes, WithAHistoryFileAreAUsageError) {
    TemporaryFolder folder;
    const std::string history = folder.path("history.txt");
    const CliRun run = runCli({"--notes", "-o", history, "-e", "co2"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--notes and -o cannot be combined"), std::string::npos) << run.err;
    // The refusal must come before the history file is created, so no empty file is left behind.
    EXPECT_FALSE(std::filesystem::exists(history));
}

// Every formula of the corpus reads as written: no note at all.
TEST(Notes, NoneForTheCorpus) {
    TemporaryFolder folder;
    std::ifstream corpus(QUORVANE_FORMULAS_TSV);
    std::string line, task;
    // Skips the header row, which is no formula; from the other rows only the text before the
    // first tab is taken.
    std::getline(corpus, line);
    while (std::getline(corpus, line)) task += line.substr(0, line.find('\t')) + "\n";
    const CliRun run = runCli({"--notes", folder.write("corpus.tsk", task)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.find("note:"), std::string::npos);
    // An empty output would also hold no "note:". Each record repeats its formula and adds a
    // result, so the output must be longer than the task; a corpus that could not be read fails
    // here too, with nothing on either side.
    EXPECT_GT(run.out.size(), task.size());
}

}  // namespace
