// "&Open..." through the real file reading and the real calculation request.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "calculator_window.h"
#include "cancel_when_progress_shows.h"
#include "failing_reads.h"
#include "files/temporary_folder.h"
#include "main_window/history_file_commands.h"
#include "main_window/task_file_run.h"
#include "open_and_wait.h"
#include "scripted_dialogs.h"

namespace {

using quorvane::HistoryFileCommands;
using quorvane::TaskFileRun;

const QString kTaskFilters = "All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Task Files (*.tsk)|*.tsk";

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

class OpenTaskFile : public ::testing::Test {
  protected:
    // Opens `bytes` as a task file; the pairs it gives.
    std::vector<quorvane::HistoryPair> pairsOf(const std::string& bytes) {
        dialogs.openAnswer = qPath(folder.write("task.tsk", bytes));
        openAndWait(commands, ui.target());
        return ui.pairs;
    }

    CalculatorWindow ui;
    ScriptedDialogs dialogs;
    HistoryFileCommands commands{ui.window, dialogs};
    TemporaryFolder folder;
};

TEST_F(OpenTaskFile, EachLineIsCalculatedIntoTheHistoryInOrder) {
    dialogs.openAnswer = qPath(folder.write("task.tsk", "H2O\r\n2+3\r\nNaCl = 58.44\r\n"));
    const TaskFileRun run = openAndWait(commands, ui.target());

    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].filters, kTaskFilters);
    EXPECT_EQ(dialogs.openRequests[0].selectedFilter, 3);
    EXPECT_EQ(run.linesCalculated, 3);
    EXPECT_EQ(ui.entries(), (QStringList{"H2O", "2+3", "NaCl"}));
    // Freshly calculated; the old result after "=" is ignored.
    EXPECT_EQ(ui.results(), (QStringList{"18.01528", "5", "58.44247"}));
    EXPECT_EQ(ui.entry->text(), "NaCl");
    EXPECT_EQ(ui.result->text(), "58.44247");
}

// The bytes of a literal that holds NULs, without its terminating one.
template <std::size_t N>
std::string bytesOf(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

struct LinesCase {
    const char* name;
    std::string bytes;
    QStringList entries;
};

class TaskFileLines : public OpenTaskFile, public ::testing::WithParamInterface<LinesCase> {};

// The same pairs as typing each entry into the entry field and pressing Enter.
TEST_P(TaskFileLines, EveryLineGivesTheTextBeforeItsFirstEquals) {
    CalculatorWindow typed;
    for (const QString& entry : GetParam().entries) typed.calculate(entry);
    const auto pairs = pairsOf(GetParam().bytes);
    ASSERT_EQ(pairs.size(), typed.pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].entry, typed.pairs[i].entry) << i;
        EXPECT_EQ(pairs[i].result, typed.pairs[i].result) << i;
    }
    if (!typed.pairs.empty()) {
        EXPECT_EQ(ui.entry->text(), typed.entry->text());
        EXPECT_EQ(ui.entry->toolTip(), typed.entry->toolTip());
        EXPECT_EQ(ui.entry->cursorPosition(), typed.entry->cursorPosition());
        EXPECT_EQ(ui.entry->selectedText(), typed.entry->selectedText());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, TaskFileLines,
    ::testing::Values(
        LinesCase{"LfLineEnds", "H2O\n2+3\n", {"H2O", "2+3"}},
        LinesCase{"CrLfLineEnds", "H2O\r\n2+3\r\n", {"H2O", "2+3"}},
        LinesCase{"LastLineWithoutLineEnd", "H2O\r\n2+3", {"H2O", "2+3"}},
        LinesCase{"CutAtTheFirstEquals", "a=b=c\r\n=5\r\nNaCl = 58.44\r\n", {"a", "", "NaCl "}},
        LinesCase{"EmptyLinesCount", "H2O\r\n\r\n\n\r\nO2\r\n", {"H2O", "", "", "", "O2"}},
        LinesCase{"OnlyALineEnd", "\r\n", {""}}, LinesCase{"EmptyFile", "", {}},
        LinesCase{"Windows1252PoundSign", "5\xA3+2\r\nCuSO4\r\n", {"5\u00A3+2", "CuSO4"}},
        LinesCase{"Utf8PoundSign", "5\xC2\xA3+2\r\n", {"5\u00A3+2"}},
        LinesCase{"Utf8ByteOrderMarkDropped", "\xEF\xBB\xBFH2O\r\n", {"H2O"}},
        LinesCase{"BlanksKept", "  H2 O  \r\n", {"  H2 O  "}},
        // "#" first beyond blanks and tabs: neither calculated nor in the history.
        LinesCase{"CommentsSkipped",
                  "# molar masses\r\nH2O\r\n  # indented\r\n\t#\r\n#NaCl = 58.44\r\n=#5\r\n#",
                  {"H2O", ""}},
        LinesCase{"UnknownSymbolStaysSelected", "NaCl\r\n2*Xo+1\r\n", {"NaCl", "2*Xo+1"}},
        LinesCase{"Utf16LittleEndian",
                  bytesOf("\xFF\xFEH\0"
                          "2\0O\0\r\0\n\0"
                          "5\0\xA3\0"),
                  {"H2O", "5\u00A3"}},
        LinesCase{"Utf16BigEndian",
                  bytesOf("\xFE\xFF\0N\0a\0C\0l\0\n\0=\0"
                          "5"),
                  {"NaCl", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The run calculates on a copy of the window's engine: its settings must come along.
TEST_F(OpenTaskFile, TheEnginesSettingsHoldForEveryLine) {
    const QStringList entries{"H2SO4", "CuSO4\u00B75H2O", "2*(NaCl)"};
    CalculatorWindow classic;
    for (const QString& entry : entries) classic.calculate(entry);
    CalculatorWindow typed;
    typed.engine.atomicWeights = quorvane::AtomicWeights::Iupac2024;
    typed.engine.formulasAsUnits = true;
    for (const QString& entry : entries) typed.calculate(entry);
    ASSERT_NE(typed.results(), classic.results());

    ui.engine.atomicWeights = quorvane::AtomicWeights::Iupac2024;
    ui.engine.formulasAsUnits = true;
    dialogs.openAnswer = qPath(folder.write("task.tsk",
                                            "H2SO4\r\nCuSO4\xC2\xB7"
                                            "5H2O\r\n2*(NaCl)\r\n"));
    openAndWait(commands, ui.target());
    EXPECT_EQ(ui.entries(), typed.entries());
    EXPECT_EQ(ui.results(), typed.results());
    EXPECT_EQ(ui.engine.atomicWeights, quorvane::AtomicWeights::Iupac2024);
    EXPECT_TRUE(ui.engine.formulasAsUnits);
}

TEST_F(OpenTaskFile, ErrorsOfTheCalculationAreResultsAndTheNextLinesGoOn) {
    dialogs.openAnswer = qPath(folder.write("task.tsk", "Xo\n(1+2\n2*3\n"));
    openAndWait(commands, ui.target());
    EXPECT_EQ(ui.entries(), (QStringList{"Xo", "(1+2", "2*3"}));
    EXPECT_EQ(ui.results()[0], "Xo isn't chemical symbol!");
    EXPECT_EQ(ui.results()[2], "6");
}

// A FIFO is read once, by the run: every line another program writes into it
// is calculated.
TEST_F(OpenTaskFile, AFifoGivesEveryLineWrittenIntoIt) {
    const std::filesystem::path fifo = folder.path("task.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The lines come in two writes, as a program writing as it goes sends them.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        for (const std::string lines : {"H2O\r\n", "2+3\r\nNaCl\r\n"}) {
            [[maybe_unused]] const ssize_t written = ::write(fd, lines.data(), lines.size());
            ::usleep(150 * 1000);
        }
        ::close(fd);
    });
    dialogs.openAnswer = qPath(fifo);
    const TaskFileRun run = openAndWait(commands, ui.target());
    writer.join();
    EXPECT_EQ(run.linesCalculated, 3);
    EXPECT_EQ(ui.entries(), (QStringList{"H2O", "2+3", "NaCl"}));
    EXPECT_TRUE(dialogs.errors.empty());
}

// What is left of a run in this process: threads waiting in a FIFO's open or
// read (the kernel names where a thread waits), and descriptors of `fifo`.
int threadsWaitingOnAFifo() {
    int waiting = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream wchan(task.path() / "wchan");
        std::string where;
        wchan >> where;
        if (where == "wait_for_partner" || where == "pipe_read") ++waiting;
    }
    return waiting;
}

int descriptorsOf(const std::filesystem::path& fifo) {
    int count = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(fd.path(), error) == fifo) ++count;
    }
    return count;
}

// Writes the lines "1" to "count" into `fifo` as another program would: opens
// it once a reader has it open (giving up after ten seconds), writes, closes.
std::thread writeNumberedLines(const std::filesystem::path& fifo, int count) {
    return std::thread([fifo, count] {
        // A reader that went away must not end the test's process.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        int fd = -1;
        for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
            fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) ::usleep(10 * 1000);
        }
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        std::string text;
        for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\r\n";
        std::string_view rest = text;
        while (!rest.empty()) {
            const ssize_t written = ::write(fd, rest.data(), rest.size());
            if (written <= 0) break;
            rest.remove_prefix(std::size_t(written));
        }
        ::close(fd);
    });
}

struct RefillCase {
    const char* name;
    int lines;
};

class CancelledFifoRuns : public OpenTaskFile, public ::testing::WithParamInterface<RefillCase> {};

// A cancelled run of a FIFO that nobody writes to leaves no reader behind (no
// thread waiting on it, no descriptor of it), so a later run gets every line
// another program writes into it: none is taken by a run that was cancelled.
TEST_P(CancelledFifoRuns, LeaveNoReaderAndALaterRunGetsEveryLine) {
    const std::filesystem::path fifo = folder.path("task.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    dialogs.openAnswer = qPath(fifo);
    for (int attempt = 0; attempt < 3; ++attempt) {
        CancelWhenProgressShows user;
        const TaskFileRun run = openAndWait(commands, ui.target());
        EXPECT_TRUE(user.clicked);
        EXPECT_TRUE(run.cancelled);
        EXPECT_EQ(run.linesCalculated, 0);
        EXPECT_EQ(threadsWaitingOnAFifo(), 0) << "after Cancel " << attempt + 1;
        EXPECT_EQ(descriptorsOf(fifo), 0) << "after Cancel " << attempt + 1;
    }
    ASSERT_TRUE(ui.pairs.empty());
    EXPECT_TRUE(dialogs.errors.empty());

    const int count = GetParam().lines;
    std::thread writer = writeNumberedLines(fifo, count);
    const TaskFileRun run = openAndWait(commands, ui.target());
    writer.join();
    EXPECT_FALSE(run.cancelled);
    EXPECT_EQ(run.linesCalculated, count);
    ASSERT_EQ(ui.pairs.size(), std::size_t(count));
    const QStringList entries = ui.entries();
    for (int i = 0; i < count; ++i) {
        if (entries[i] == QString::number(i + 1)) continue;
        ADD_FAILURE() << "line " << i + 1 << " came as " << entries[i].toStdString();
        break;
    }
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(threadsWaitingOnAFifo(), 0);
    EXPECT_EQ(descriptorsOf(fifo), 0);
}

INSTANTIATE_TEST_SUITE_P(Fifo, CancelledFifoRuns,
                         ::testing::Values(RefillCase{"TwoThousandLines", 2000},
                                           RefillCase{"ThreeHundredThousandLines", 300000}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndingCase {
    const char* name;
    const char* how;  // what the program does during the run (ending_during_a_run.cpp)
    int afterMilliseconds;
};

class EndingDuringAFifoRun : public OpenTaskFile,
                             public ::testing::WithParamInterface<EndingCase> {};

// The program ends (File > Exit, the end of the session), or Cancel is clicked
// and then it ends, while a run waits on a FIFO that no program writes to: the
// process ends at once, with its worker joined (a sanitizer would report one
// left running), and a later run of the same FIFO gets every line written into it.
TEST_P(EndingDuringAFifoRun, EndsTheProcessAtOnceAndALaterRunGetsEveryLine) {
    const EndingCase& c = GetParam();
    const std::filesystem::path fifo = folder.path("task.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    QProcess program;
    program.start(QStringLiteral(ENDING_DURING_A_RUN),
                  {qPath(fifo), QString::fromLatin1(c.how), QString::number(c.afterMilliseconds)});
    const bool ended = program.waitForFinished(15000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    ASSERT_TRUE(ended) << "still running " << c.afterMilliseconds << " ms into the run";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(program.readAllStandardOutput(), "under way\n");
    EXPECT_FALSE(err.contains("Sanitizer") || err.contains("runtime error") ||
                 err.contains("QThread"))
        << err.toStdString();

    constexpr int kLines = 2000;
    dialogs.openAnswer = qPath(fifo);
    std::thread writer = writeNumberedLines(fifo, kLines);
    const TaskFileRun run = openAndWait(commands, ui.target());
    writer.join();
    EXPECT_EQ(run.linesCalculated, kLines);
    ASSERT_EQ(ui.pairs.size(), std::size_t(kLines));
    EXPECT_EQ(ui.entries().front(), "1");
    EXPECT_EQ(ui.entries().back(), QString::number(kLines));
    EXPECT_TRUE(dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fifo, EndingDuringAFifoRun,
    ::testing::Values(EndingCase{"ExitBeforeTheProgressDialog", "exit", 200},
                      EndingCase{"ExitWhileTheProgressDialogShows", "exit", 900},
                      EndingCase{"QuitWhileTheProgressDialogShows", "quit", 900},
                      EndingCase{"CancelThenExit", "cancel-then-exit", 900}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's event loop runs on during a run, but the keyboard reaches none
// of its widgets until the run has ended: what is typed meanwhile is dropped,
// as a modal dialog drops it, and the run's lines are as the file has them.
TEST_F(OpenTaskFile, KeysTypedDuringARunReachNoWidget) {
    const std::filesystem::path fifo = folder.path("task.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    dialogs.openAnswer = qPath(fifo);
    ui.entry->setText("5");
    std::optional<TaskFileRun> outcome;
    ASSERT_TRUE(commands.open(ui.target(), [&](const TaskFileRun& run) { outcome = run; }));
    QTest::keyClicks(ui.entry, "+2");
    QTest::keyClick(ui.entry, Qt::Key_Backspace);
    EXPECT_EQ(ui.entry->text(), "5");

    std::thread writer = writeNumberedLines(fifo, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 20000));
    writer.join();
    EXPECT_EQ(ui.entries(), (QStringList{"1", "2"}));
    EXPECT_EQ(ui.entry->text(), "2");
    QTest::keyClicks(ui.entry, "+2");
    EXPECT_EQ(ui.entry->text(), "2+2");
}

int threadsNamed(const std::string& name) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string taskName;
        std::getline(comm, taskName);
        if (taskName == name) ++count;
    }
    return count;
}

// Cancel during a long line returns at once; the worker, whose line stops
// only at its next pass, is joined as soon as it ends, not left behind.
//
// The progress dialog shows at once here and Cancel is clicked as soon as the
// first line's pair is in: the worker has then just begun the long line, which
// takes far longer than a click on any machine. Left to the usual half second,
// the long line could end before the dialog showed on a fast machine.
TEST_F(OpenTaskFile, CancelDuringALongLineReturnsAndTheWorkerIsJoinedWhenItEnds) {
    std::string longLine;
    while (longLine.size() < 8 * 1024 * 1024) longLine += "H2O+";
    const QString path = qPath(folder.write("long.tsk", "NaCl\r\n" + longLine + "1\r\nKCl\r\n"));
    auto* runner =
        new quorvane::TaskFileRunner(path, &ui.window, ui.target(), std::chrono::milliseconds(0));
    std::optional<TaskFileRun> outcome;
    QObject::connect(runner, &quorvane::TaskFileRunner::ended,
                     [&](const TaskFileRun& run) { outcome = run; });
    bool clicked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ui.pairs.size() != 1) return;
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        QPushButton* cancel = progress ? progress->findChild<QPushButton*>() : nullptr;
        if (!cancel || !progress->isVisible()) return;
        QTest::mouseClick(cancel, Qt::LeftButton);
        clicked = true;
        poll.stop();
    });
    poll.start(5);
    runner->start();
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 60000);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(outcome->cancelled);
    EXPECT_EQ(ui.entries(), QStringList{"NaCl"});
    QTRY_COMPARE_WITH_TIMEOUT(threadsNamed("task-file-run"), 0, 60000);
}

TEST_F(OpenTaskFile, CancelledDialogCalculatesNothing) {
    ui.entry->setText("H2O");
    const TaskFileRun run = openAndWait(commands, ui.target());
    EXPECT_FALSE(run.opened);
    EXPECT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_TRUE(ui.pairs.empty());
    EXPECT_EQ(ui.entry->text(), "H2O");
    EXPECT_TRUE(dialogs.errors.empty());
}

// Takes away the test's right to read files it does not own, even as root:
// file access checks use the file system user id, which then is nobody's.
class ReadingAsNobody {
  public:
    ReadingAsNobody() : previous_(setfsuid(kNobody)) {}
    ~ReadingAsNobody() { setfsuid(previous_); }
    ReadingAsNobody(const ReadingAsNobody&) = delete;
    ReadingAsNobody& operator=(const ReadingAsNobody&) = delete;

  private:
    static constexpr uid_t kNobody = 65534;
    int previous_;
};

struct OpenFailureCase {
    const char* name;
    // Returns the path chosen in the dialog.
    std::filesystem::path (*prepare)(const TemporaryFolder&);
    bool asNobody;
    const char* reason;
};

class OpenFailure : public OpenTaskFile, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailure, IsReportedNamingTheFileAndTheHistoryStaysAsItWas) {
    const OpenFailureCase& c = GetParam();
    ui.calculate("H2O");
    const auto path = c.prepare(folder);
    dialogs.openAnswer = qPath(path);
    TaskFileRun run;
    {
        std::optional<ReadingAsNobody> nobody;
        if (c.asNobody) nobody.emplace();
        run = openAndWait(commands, ui.target());
    }
    EXPECT_EQ(run.linesCalculated, 0);
    EXPECT_EQ(ui.entries(), QStringList{"H2O"});
    EXPECT_EQ(ui.entry->text(), "H2O");
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, "Open");
    const QString text = dialogs.errors[0].text;
    EXPECT_TRUE(text.contains("\"" + QDir::toNativeSeparators(qPath(path)) + "\""))
        << text.toStdString();
    EXPECT_TRUE(text.contains(c.reason, Qt::CaseInsensitive)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailure,
    ::testing::Values(
        OpenFailureCase{"Folder",
                        [](const TemporaryFolder& f) {
                            std::filesystem::create_directory(f.path("tasks.tsk"));
                            return f.path("tasks.tsk");
                        },
                        false, "Is a directory"},
        OpenFailureCase{"NoReadPermission",
                        [](const TemporaryFolder& f) {
                            const auto file = f.write("task.tsk", "H2SO4\r\n");
                            std::filesystem::permissions(file, std::filesystem::perms::owner_write);
                            return file;
                        },
                        true, "Permission denied"},
        OpenFailureCase{"Missing", [](const TemporaryFolder& f) { return f.path("missing.tsk"); },
                        false, "No such file or directory"},
        OpenFailureCase{"Utf32",
                        [](const TemporaryFolder& f) {
                            return f.write("task.tsk", bytesOf("\xFF\xFE\0\0H\0\0\0"));
                        },
                        false, "UTF-32 is not supported"},
        OpenFailureCase{"Utf16WithAnOddByteCount",
                        [](const TemporaryFolder& f) {
                            return f.write("task.tsk", bytesOf("\xFF\xFEH\0"
                                                               "2"));
                        },
                        false, "odd number of bytes"},
        // Reading at offset 0 of the process's own memory, which is never mapped,
        // fails as a broken disk does.
        OpenFailureCase{
            "InputOutputError",
            [](const TemporaryFolder&) { return std::filesystem::path("/proc/self/mem"); }, false,
            "Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenTaskFile, SavedHistoryReadsBackAsTheSameEntriesAfterTheHistory) {
    for (const char* entry : {"h2so4", "1+1", "CuSO4*5H2O", "ln(2)", "Xo"}) ui.calculate(entry);
    const QStringList saved = ui.entries();
    const QStringList results = ui.results();
    const auto file = folder.path("history.txt");
    dialogs.saveAnswer = qPath(file);
    commands.saveAs(ui.pairs);
    ASSERT_TRUE(dialogs.errors.empty());

    dialogs.openAnswer = qPath(file);
    openAndWait(commands, ui.target());
    EXPECT_EQ(ui.entries(), saved + saved);
    EXPECT_EQ(ui.results(), results + results);
}

std::string lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

TEST_F(OpenTaskFile, ReadFailingMidwayIsReportedAndKeepsTheLinesBeforeIt) {
    ui.calculate("H2O");
    constexpr int kLines = 20000;
    const auto file = folder.write("task.tsk", lines(kLines, "NaCl"));
    dialogs.openAnswer = qPath(file);
    TaskFileRun run;
    {
        // Past the reader's first chunk, so that some lines come before the failure.
        FailingReads brokenDisk(file, 64 * 1024);
        run = openAndWait(commands, ui.target());
        EXPECT_GT(FailingReads::failures(), 0);
    }
    EXPECT_FALSE(run.cancelled);
    EXPECT_GT(run.linesCalculated, 0);
    EXPECT_LT(run.linesCalculated, kLines);
    ASSERT_EQ(ui.pairs.size(), std::size_t(run.linesCalculated) + 1);
    EXPECT_EQ(ui.entries().front(), "H2O");
    EXPECT_EQ(ui.entries().back(), "NaCl");
    EXPECT_EQ(ui.results().back(), "58.44247");
    EXPECT_EQ(ui.entry->text(), "NaCl");
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, "Open");
    EXPECT_TRUE(dialogs.errors[0].text.contains("task.tsk"));
    EXPECT_TRUE(dialogs.errors[0].text.contains("Input/output error"));
}

// The calculations are slowed down so that the run outlasts half a second.
TEST_F(OpenTaskFile, CancelInTheProgressDialogStopsAfterTheCurrentLineAndKeepsThePairs) {
    constexpr int kLines = 3000;
    dialogs.openAnswer = qPath(folder.write("long.tsk", lines(kLines, "NaCl")));
    int calls = 0;
    CancelWhenProgressShows user;
    ui.beforeShow = [&] {
        QThread::msleep(2);
        ++calls;
    };
    const TaskFileRun run = openAndWait(commands, ui.target());
    EXPECT_TRUE(user.clicked);
    EXPECT_TRUE(run.progressShown);
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(run.linesCalculated, calls);
    EXPECT_GT(calls, 0);
    EXPECT_LT(calls, kLines);
    ASSERT_EQ(ui.pairs.size(), std::size_t(calls));
    EXPECT_EQ(ui.results().back(), "58.44247");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(ui.window.updatesEnabled());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(OpenTaskFile, LongRunShowsProgressAndFinishesEveryLine) {
    constexpr int kLines = 400;
    dialogs.openAnswer = qPath(folder.write("long.tsk", lines(kLines, "H2O")));
    bool progressSeen = false;
    ui.beforeShow = [&] {
        QThread::msleep(2);
        progressSeen =
            progressSeen || qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    };
    const TaskFileRun run = openAndWait(commands, ui.target());
    EXPECT_TRUE(run.progressShown);
    EXPECT_TRUE(progressSeen);
    EXPECT_FALSE(run.cancelled);
    EXPECT_EQ(run.linesCalculated, kLines);
    EXPECT_EQ(ui.pairs.size(), std::size_t(kLines));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(OpenTaskFile, ShortRunShowsNoProgressDialog) {
    dialogs.openAnswer = qPath(folder.write("short.tsk", lines(200, "H2SO4")));
    const TaskFileRun run = openAndWait(commands, ui.target());
    EXPECT_FALSE(run.progressShown);
    EXPECT_EQ(run.linesCalculated, 200);
}

}  // namespace
