// "Save As..." through the real file writing, answered by a scripted dialog.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <deque>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cancel_when_progress_shows.h"
#include "files/temporary_folder.h"
#include "main_window/history_file_commands.h"
#include "scripted_dialogs.h"

namespace {

using quorvane::HistoryFileCommands;
using quorvane::HistoryPair;

const QString kHistoryFilters =
    "All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Batch Files (*.bat)|*.bat";

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

class SaveAs : public ::testing::Test {
  protected:
    QWidget window;
    ScriptedDialogs dialogs;
    HistoryFileCommands commands{window, dialogs};
    TemporaryFolder folder;
};

TEST_F(SaveAs, WritesOneLinePerPairOldestFirstWithCrLf) {
    const auto file = folder.path("history.txt");
    dialogs.saveAnswer = qPath(file);
    commands.saveAs({{u"1+1", u"2"}, {u"4/2", u"2"}, {u"a=b", u"Syntax error!"}, {u"", u""}});

    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].filters, kHistoryFilters);
    EXPECT_EQ(dialogs.saveRequests[0].selectedFilter, 2);
    EXPECT_EQ(TemporaryFolder::read(file), "1+1 = 2\r\n4/2 = 2\r\na=b = Syntax error!\r\n = \r\n");
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(SaveAs, TextBeyondAsciiIsWrittenAsUtf8) {
    const auto file = folder.path("history.txt");
    dialogs.saveAnswer = qPath(file);
    commands.saveAs({{u"5\u00A3", u"5"}});
    EXPECT_EQ(TemporaryFolder::read(file), "5\xC2\xA3 = 5\r\n");
}

const std::string kOldContents = "H2O = 18.01528\r\nold line that is longer\r\n";
const std::vector<HistoryPair> kNewHistory{{u"NaCl", u"58.44247"}};
const std::string kNewContents = "NaCl = 58.44247\r\n";

// What the save dialog's "user" does when the chosen file exists: the question
// names the file, and No goes back to the dialog, as the desktop's own save
// dialogs do.
struct ReplaceCase {
    const char* name;
    std::vector<std::string> existing;  // files there before, each holding kOldContents
    std::vector<std::optional<std::string>> chosen;  // names chosen in turn; nothing: Cancel
    std::deque<bool> answers;                        // to the questions, in turn
    std::vector<std::string> askedAbout;             // the files the questions name
    std::vector<std::string> written;                // the files that get the history
};

class SaveAsReplacing : public SaveAs, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(SaveAsReplacing, AsksBeforeReplacingAFileAndKeepsItOnNo) {
    const ReplaceCase& c = GetParam();
    for (const std::string& name : c.existing) folder.write(name, kOldContents);
    for (const auto& name : c.chosen) {
        dialogs.saveAnswers.push_back(name ? std::optional(qPath(folder.path(*name)))
                                           : std::nullopt);
    }
    dialogs.questionAnswers = c.answers;
    commands.saveAs(kNewHistory);

    EXPECT_EQ(dialogs.saveRequests.size(), c.chosen.size());
    ASSERT_EQ(dialogs.questions.size(), c.askedAbout.size());
    for (std::size_t i = 0; i < c.askedAbout.size(); ++i) {
        EXPECT_EQ(dialogs.questions[i].title, "Save As");
        EXPECT_EQ(dialogs.questions[i].text, QString::fromStdString(c.askedAbout[i]) +
                                                 " already exists.\nDo you want to replace it?");
    }
    for (const std::string& name : c.written) {
        EXPECT_EQ(TemporaryFolder::read(folder.path(name)), kNewContents) << name;
    }
    for (const std::string& name : c.existing) {
        if (std::find(c.written.begin(), c.written.end(), name) != c.written.end()) continue;
        EXPECT_EQ(TemporaryFolder::read(folder.path(name)), kOldContents) << name;
    }
    // Nothing else was made, no temporary file left.
    std::set<std::string> files(c.existing.begin(), c.existing.end());
    files.insert(c.written.begin(), c.written.end());
    EXPECT_EQ(folder.entryCount(), files.size());
    EXPECT_TRUE(dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveAsReplacing,
    ::testing::Values(
        ReplaceCase{
            "NewFileIsWrittenWithoutAQuestion", {}, {"history.txt"}, {}, {}, {"history.txt"}},
        ReplaceCase{"YesReplacesTheFile",
                    {"history.txt"},
                    {"history.txt"},
                    {true},
                    {"history.txt"},
                    {"history.txt"}},
        ReplaceCase{"NoThenCancelKeepsTheFile",
                    {"history.txt"},
                    {"history.txt", std::nullopt},
                    {false},
                    {"history.txt"},
                    {}},
        ReplaceCase{"NoThenANewNameWritesThatOne",
                    {"history.txt"},
                    {"history.txt", "history 2.txt"},
                    {false},
                    {"history.txt"},
                    {"history 2.txt"}},
        ReplaceCase{"NoTwiceThenYes",
                    {"a.txt", "b.txt"},
                    {"a.txt", "b.txt", "a.txt"},
                    {false, false, true},
                    {"a.txt", "b.txt", "a.txt"},
                    {"a.txt"}},
        // The name is used as typed: no extension is added, so the .txt file
        // beside it is neither asked about nor touched.
        ReplaceCase{
            "NameWithoutExtensionStaysAsTyped", {"history.txt"}, {"history"}, {}, {}, {"history"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveAs, SymbolicLinkToAFileAsksAboutTheLinkAndReplacesItsTarget) {
    const auto file = folder.write("history.txt", kOldContents);
    const auto link = folder.path("latest.txt");
    std::filesystem::create_symlink(file, link);
    dialogs.saveAnswer = qPath(link);
    commands.saveAs(kNewHistory);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.questions[0].text.startsWith("latest.txt already exists."));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TemporaryFolder::read(file), kNewContents);
}

TEST_F(SaveAs, EmptyHistoryEmptiesTheFile) {
    const auto file = folder.write("history.txt", "H2O = 18.01528\r\n");
    dialogs.saveAnswer = qPath(file);
    commands.saveAs({});
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(TemporaryFolder::read(file), "");
}

TEST_F(SaveAs, CancelledDialogWritesNothingAndSaysNothing) {
    commands.saveAs({{u"1+1", u"2"}});
    EXPECT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(folder.entryCount(), 0u);
    EXPECT_TRUE(dialogs.errors.empty());
}

// The read end of a FIFO, opened before anything writes into it.
class FifoReader {
  public:
    explicit FifoReader(const std::filesystem::path& fifo)
        : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
    }
    ~FifoReader() {
        if (fd_ >= 0) ::close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // What was written, up to the writer's close. Small histories fit the pipe's buffer.
    std::string readAll() {
        std::string bytes;
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(fd_, buffer, sizeof buffer)) > 0) bytes.append(buffer, count);
        return bytes;
    }

  private:
    int fd_;
};

TEST_F(SaveAs, FifoIsWrittenInPlaceForTheProgramReadingIt) {
    const auto fifo = folder.path("history.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    dialogs.saveAnswer = qPath(fifo);
    commands.saveAs({{u"1+1", u"2"}, {u"NaCl", u"58.44247"}});

    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(reader.readAll(), "1+1 = 2\r\nNaCl = 58.44247\r\n");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST_F(SaveAs, FifoThatNobodyReadsIsReportedAtOnceAndStaysAFifo) {
    const auto fifo = folder.path("history.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    dialogs.saveAnswer = qPath(fifo);
    commands.saveAs({{u"1+1", u"2"}});

    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].text.contains("history.fifo"));
    EXPECT_TRUE(dialogs.errors[0].text.contains("reading", Qt::CaseInsensitive));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(folder.entryCount(), 1u);
}

// `cat fifo > file`: opens the FIFO, waiting for a writer as cat does, and reads
// until the writer closes it. Started before the save, as a program run
// with `&` is, and waited for until it is inside its open.
class Cat {
  public:
    explicit Cat(std::filesystem::path fifo) : fifo_(std::move(fifo)) {
        reader_ = std::thread([this] {
            tid_ = ::gettid();
            const int fd = ::open(fifo_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return;
            char buffer[4096];
            ssize_t count;
            while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
                bytes_.append(buffer, std::size_t(count));
            }
            ::close(fd);
        });
        // The kernel says where the thread waits: in the FIFO's open, for a writer.
        for (int tries = 0; tries < 500 && waitingIn() != "wait_for_partner"; ++tries) {
            ::usleep(10 * 1000);
        }
        EXPECT_EQ(waitingIn(), "wait_for_partner");
    }
    ~Cat() { leave(); }
    Cat(const Cat&) = delete;
    Cat& operator=(const Cat&) = delete;

    // What it read, once the writer has closed the FIFO.
    std::string bytes() {
        leave();
        return bytes_;
    }

  private:
    std::string waitingIn() const {
        if (tid_ == 0) return {};
        std::ifstream wchan("/proc/self/task/" + std::to_string(tid_) + "/wchan");
        std::string where;
        wchan >> where;
        return where;
    }
    void leave() {
        if (!reader_.joinable()) return;
        // Still waiting for a writer (the save never came): a writer that comes
        // and goes ends it.
        if (waitingIn() == "wait_for_partner") {
            const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        }
        reader_.join();
    }

    std::filesystem::path fifo_;
    std::atomic<pid_t> tid_{0};
    std::string bytes_;
    std::thread reader_;
};

// A program that opens the FIFO before the save starts and then reads nothing,
// or reads a little and leaves.
class ReadingProgram {
  public:
    enum class Reading { Nothing, SomeThenLeave };

    ReadingProgram(const std::filesystem::path& fifo, Reading reading)
        : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        reader_ = std::thread([this, reading] { read(reading); });
    }
    ~ReadingProgram() {
        leave();
        if (fd_ >= 0) ::close(fd_);
    }
    ReadingProgram(const ReadingProgram&) = delete;
    ReadingProgram& operator=(const ReadingProgram&) = delete;

    // What it read, once it has left.
    std::string bytes() {
        leave();
        return bytes_;
    }

  private:
    void leave() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
    }
    void read(Reading reading) {
        char buffer[4096];
        while (!stop_) {
            pollfd input{fd_, POLLIN, 0};
            if (::poll(&input, 1, 50) <= 0) continue;
            if (reading == Reading::Nothing) {
                ::usleep(20 * 1000);
                continue;
            }
            const ssize_t count = ::read(fd_, buffer, sizeof buffer);
            if (count <= 0) return;
            bytes_.append(buffer, std::size_t(count));
            if (bytes_.size() >= 100) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::string bytes_;
    std::thread reader_;
};

// Should a save wait on the FIFO for ever, it becomes a reader after
// `seconds` and takes whatever comes, so that the test fails instead of hanging.
class FifoWatchdog {
  public:
    FifoWatchdog(const std::filesystem::path& fifo, int seconds)
        : thread_([this, fifo, seconds] {
              for (int waited = 0; waited < seconds * 20 && !done_; ++waited) ::usleep(50 * 1000);
              if (done_) return;
              fired = true;
              const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
              char buffer[4096];
              while (!done_) {
                  pollfd input{fd, POLLIN, 0};
                  if (::poll(&input, 1, 50) > 0 && ::read(fd, buffer, sizeof buffer) == 0) break;
              }
              ::close(fd);
          }) {}
    ~FifoWatchdog() {
        done_ = true;
        thread_.join();
    }
    std::atomic<bool> fired{false};

  private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// More than a pipe holds, so that the writer has to wait for the reader.
const std::vector<HistoryPair> kLongHistory(20000, HistoryPair{u"C6H12O6", u"180.15588"});

std::string historyFileOf(const std::vector<HistoryPair>& history) {
    std::string text;
    for (const HistoryPair& pair : history) {
        text += QString::fromStdU16String(pair.entry).toStdString() + " = " +
                QString::fromStdU16String(pair.result).toStdString() + "\r\n";
    }
    return text;
}

// `mkfifo f; cat f > got &`, then Save As f: the reader gets every line, and a
// check for the reader must not end its reading before the history comes.
TEST_F(SaveAs, FifoWithAReaderGetsTheWholeHistory) {
    const auto fifo = folder.path("history.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Cat cat(fifo);
    dialogs.saveAnswer = qPath(fifo);
    {
        FifoWatchdog watchdog(fifo, 10);
        commands.saveAs(kLongHistory);
        EXPECT_FALSE(watchdog.fired) << "the save waited on the FIFO";
    }
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(dialogs.questions.empty());
    const std::string got = cat.bytes();
    EXPECT_EQ(got.size(), historyFileOf(kLongHistory).size());
    EXPECT_TRUE(got == historyFileOf(kLongHistory));
}

// A reader that takes nothing must not freeze the window: the save shows its
// progress with a Cancel button, and Cancel ends it.
TEST_F(SaveAs, FifoWhoseReaderTakesNothingCanBeCancelled) {
    const auto fifo = folder.path("history.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ReadingProgram idle(fifo, ReadingProgram::Reading::Nothing);
    dialogs.saveAnswer = qPath(fifo);
    CancelWhenProgressShows user;
    {
        FifoWatchdog watchdog(fifo, 10);
        commands.saveAs(kLongHistory);
        EXPECT_FALSE(watchdog.fired) << "the save waited on the FIFO";
    }
    EXPECT_TRUE(user.clicked);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A reader that leaves half-way is reported; the program lives on (no SIGPIPE).
TEST_F(SaveAs, FifoWhoseReaderLeavesHalfWayIsReported) {
    const auto fifo = folder.path("history.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ReadingProgram head(fifo, ReadingProgram::Reading::SomeThenLeave);
    dialogs.saveAnswer = qPath(fifo);
    {
        FifoWatchdog watchdog(fifo, 10);
        commands.saveAs(kLongHistory);
        EXPECT_FALSE(watchdog.fired) << "the save waited on the FIFO";
    }
    EXPECT_GE(head.bytes().size(), 100u);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, "Save As");
    EXPECT_TRUE(dialogs.errors[0].text.contains("history.fifo"));
    EXPECT_TRUE(dialogs.errors[0].text.contains("Broken pipe"))
        << dialogs.errors[0].text.toStdString();
}

TEST_F(SaveAs, SymbolicLinkToAFifoWritesIntoTheFifo) {
    const auto fifo = folder.path("history.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto link = folder.path("history.txt");
    std::filesystem::create_symlink(fifo, link);
    FifoReader reader(fifo);
    dialogs.saveAnswer = qPath(link);
    commands.saveAs({{u"H2O", u"18.01528"}});

    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(reader.readAll(), "H2O = 18.01528\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A copy of /dev/null (character device 1, 3) in the test's folder, where it
// can do no harm; making one needs the right to make devices.
TEST_F(SaveAs, CharacterDeviceIsWrittenInPlace) {
    const auto device = folder.path("null");
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no right to make a device node here";
    }
    dialogs.saveAnswer = qPath(device);
    commands.saveAs({{u"1+1", u"2"}});

    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(std::filesystem::is_character_file(device));
    EXPECT_EQ(folder.entryCount(), 1u);
}

// Makes writes beyond `bytes` fail, as a full disk does, for as long as it lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

  private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

struct FailureCase {
    const char* name;
    // Returns the path to save to; may leave an old file there.
    std::filesystem::path (*prepare)(const TemporaryFolder&);
    std::size_t limitBytes;  // 0: no limit
    const char* reason;
};

class SaveAsFailure : public SaveAs, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveAsFailure, IsReportedNamingTheFileAndTheOldFileStaysWhole) {
    const FailureCase& c = GetParam();
    const auto file = c.prepare(folder);
    const bool hadOldFile = std::filesystem::is_regular_file(file);
    const std::size_t entriesBefore = folder.entryCount();
    dialogs.saveAnswer = qPath(file);
    // Larger than any limit below.
    const std::vector<HistoryPair> history(2000, HistoryPair{u"C6H12O6", u"180.15588"});
    {
        std::optional<FileSizeLimit> limit;
        if (c.limitBytes) limit.emplace(c.limitBytes);
        commands.saveAs(history);
    }

    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, "Save As");
    const QString text = dialogs.errors[0].text;
    EXPECT_TRUE(text.contains("\"" + QDir::toNativeSeparators(qPath(file)) + "\""))
        << text.toStdString();
    EXPECT_TRUE(text.contains(c.reason, Qt::CaseInsensitive)) << text.toStdString();
    if (hadOldFile) {
        EXPECT_EQ(TemporaryFolder::read(file), kOldContents);
    }
    // No half-written temporary file is left behind.
    EXPECT_EQ(folder.entryCount(), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveAsFailure,
    ::testing::Values(
        FailureCase{"FolderDoesNotExist",
                    [](const TemporaryFolder& f) { return f.path("missing") / "history.txt"; }, 0,
                    "No such file or directory"},
        FailureCase{"PathIsAFolder",
                    [](const TemporaryFolder& f) {
                        std::filesystem::create_directory(f.path("history.txt"));
                        return f.path("history.txt");
                    },
                    0, "directory"},
        FailureCase{"DiskFullPartWay",
                    [](const TemporaryFolder& f) { return f.write("history.txt", kOldContents); },
                    4096, "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
