// Task files in, history lines out, as a script would run the calculator.
#include <gtest/gtest.h>

#include <string>

#include "cli_process.h"

namespace {

// Five lines: a formula, arithmetic, a history line, an empty line and an
// unrecognised symbol; mixed line ends, the last line without one.
const std::string kTaskFile = "H2O\r\n2+3\nNaCl = 58.44\r\n\r\nXo";
const std::string kHistoryLines =
    "H2O = 18.01528\n"
    "2+3 = 5\n"
    "NaCl = 58.44247\n"
    " = \n"
    "Xo = Xo isn't chemical symbol!\n";

TEST(TaskFile, PrintsOneHistoryLinePerLine) {
    TemporaryFolder folder;
    const CliRun run = runCli({folder.write("task.tsk", kTaskFile)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kHistoryLines);
    EXPECT_EQ(run.err, "");
}

TEST(TaskFile, StandardInputWhenNoFileIsGiven) {
    const CliRun run = runCli({}, kTaskFile);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kHistoryLines);
}

TEST(TaskFile, DashReadsStandardInputBetweenFiles) {
    TemporaryFolder folder;
    const std::string first = folder.write("first.tsk", "H2O\n");
    const std::string last = folder.write("last.tsk", "2+3");
    const CliRun run = runCli({first, "-", last}, "NaCl\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "H2O = 18.01528\nNaCl = 58.44247\n2+3 = 5\n");
}

TEST(TaskFile, EmptyFileCalculatesNothing) {
    TemporaryFolder folder;
    const CliRun run = runCli({folder.write("empty.tsk", "")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}

TEST(TaskFile, HistoryFileIsWrittenWithCrLfAndReadsBackAsTheSameEntries) {
    TemporaryFolder folder;
    const std::string history = folder.path("history.txt");
    const CliRun save = runCli({"-o", history, folder.write("task.tsk", kTaskFile)});
    EXPECT_EQ(save.exitCode, 0);
    EXPECT_EQ(save.out, "");
    EXPECT_EQ(save.err, "");
    EXPECT_EQ(TemporaryFolder::read(history),
              "H2O = 18.01528\r\n"
              "2+3 = 5\r\n"
              "NaCl = 58.44247\r\n"
              " = \r\n"
              "Xo = Xo isn't chemical symbol!\r\n");

    // Read back as a task file: the same entries, freshly calculated.
    const CliRun again = runCli({history});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, kHistoryLines);

    const std::string copy = folder.path("copy.txt");
    EXPECT_EQ(runCli({"--output", copy, history}).exitCode, 0);
    EXPECT_EQ(TemporaryFolder::read(copy), TemporaryFolder::read(history));
}

TEST(TaskFile, ExistingHistoryFileIsReplaced) {
    TemporaryFolder folder;
    const std::string history = folder.write("history.txt", "old line that is rather long\r\n");
    EXPECT_EQ(runCli({"-o", history, "-e", "1+1"}).exitCode, 0);
    EXPECT_EQ(TemporaryFolder::read(history), "1+1 = 2\r\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(TaskFile, Windows1252FileIsReadWithoutLoss) {
    TemporaryFolder folder;
    // "£" is 0xA3 in Windows-1252; the output is UTF-8.
    const CliRun run = runCli({folder.write("old.tsk", "\xA3NaCl\r\nH2O\r\n")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "\xC2\xA3NaCl = 58.44247\nH2O = 18.01528\n");
}

TEST(TaskFile, Utf8ByteOrderMarkIsDropped) {
    TemporaryFolder folder;
    const CliRun run = runCli({folder.write("bom.tsk", "\xEF\xBB\xBFh2o\r\n")});
    EXPECT_EQ(run.out, "H2O = 18.01528\n");
}

// Enough lines to cross the reader's and the writer's buffers many times.
TEST(TaskFile, LongFileKeepsEveryLineInOrder) {
    std::string task;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        task += i % 2 == 0 ? "H2O\r\n" : "2+3\r\n";
        expected += i % 2 == 0 ? "H2O = 18.01528\n" : "2+3 = 5\n";
    }
    TemporaryFolder folder;
    const CliRun fromFile = runCli({folder.write("long.tsk", task)});
    EXPECT_EQ(fromFile.exitCode, 0);
    EXPECT_EQ(fromFile.out, expected);
    EXPECT_EQ(runCli({}, task).out, expected);
}

}  // namespace

namespace {

// Someone typing into the calculator sees each result before typing the next line.
TEST(StandardInput, EachResultShowsBeforeTheNextLineArrives) {
    QProcess process;
    process.setProgram(QUORVANE_CLI);
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    process.write("H2O\n");
    QByteArray out;
    while (!out.endsWith('\n') && process.waitForReadyRead(10000)) out += process.readAll();
    EXPECT_EQ(out.toStdString(), "H2O = 18.01528\n");
    process.write("2+3\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.readAll().toStdString(), "2+3 = 5\n");
    EXPECT_EQ(process.exitCode(), 0);
}

}  // namespace

namespace {

// The history file is replaced only at the end, so it can be recalculated in place.
TEST(TaskFile, HistoryFileRecalculatedInPlace) {
    TemporaryFolder folder;
    const std::string history = folder.write("history.txt", "h2o = 1\r\nnacl = 2\r\n");
    const CliRun run = runCli({"-o", history, history});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(TemporaryFolder::read(history), "H2O = 18.01528\r\nNaCl = 58.44247\r\n");
}

}  // namespace
