// File > Open reads a task file's lines as the command line does: CR LF, LF or
// a lone CR end a line, and a line longer than the reader holds is reported in
// the Open message box, with the lines before it kept.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/line_reader.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

class TaskFileReading : public MainWindowTest {
  public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        MainWindowTest::SetUp();
    }

    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Chooses `path` in File > Open.
    void open(const QString& path) {
        dialogs.fileToChoose = path;
        item(QStringLiteral("mnuOpen")).trigger();
        QCoreApplication::processEvents();
        waitForTaskFile();
    }

    QTemporaryDir folder;
};

struct LineEndCase {
    const char* name;
    QByteArray bytes;
    QStringList entries;
    QStringList results;
};
void PrintTo(const LineEndCase& test, std::ostream* out) {
    *out << test.name;
}

class TaskFileLineEnds : public TaskFileReading,
                         public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(TaskFileLineEnds, EachLineEndEndsOneLine) {
    const LineEndCase& test = GetParam();
    open(write(QStringLiteral("task.tsk"), test.bytes));
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(historyEntries(), test.entries);
    EXPECT_EQ(historyResults(), test.results);
    EXPECT_EQ(entry().text(), test.entries.back());
    EXPECT_EQ(result().text(), test.results.back());
}

INSTANTIATE_TEST_SUITE_P(
    Files, TaskFileLineEnds,
    ::testing::Values(
        LineEndCase{"LoneCr", "H2O\rNaCl\r", {"H2O", "NaCl"}, {"18.01528", "58.44247"}},
        LineEndCase{"CrCrLfIsTwoLineEnds",
                    "H2O\r\r\nNaCl",
                    {"H2O", "", "NaCl"},
                    {"18.01528", "", "58.44247"}},
        LineEndCase{"AllThree",
                    "H2O\r2+3\nNaCl = 58.44\r\nXo",
                    {"H2O", "2+3", "NaCl", "Xo"},
                    {"18.01528", "5", "58.44247", "Xo isn't chemical symbol!"}},
        LineEndCase{"Utf16LoneCr",
                    QByteArray("\xFF\xFEH\0"
                               "2\0O\0\r\0N\0a\0C\0l\0\r\0",
                               20),
                    {"H2O", "NaCl"},
                    {"18.01528", "58.44247"}}),
    [](const auto& info) { return std::string(info.param.name); });

// "H2O", then a line of NUL bytes `length` long, then "NaCl": a sparse file,
// so that the long line costs no disk.
QString fileWithLongLine(TaskFileReading& test, std::size_t length) {
    const QString path = test.write(QStringLiteral("long.tsk"), "H2O\r\n");
    EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(5 + length)), 0);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::Append));
    file.write("\r\nNaCl\r\n");
    return path;
}

TEST_F(TaskFileReading, LineOverTheLimitIsReportedAndTheLinesBeforeItStay) {
    calculate(QStringLiteral("2+2"));
    const QString path = fileWithLongLine(*this, kLongestLine + 1);
    open(path);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, QStringLiteral("Open"));
    const QString text = dialogs.errors[0].text;
    EXPECT_TRUE(text.contains("\"" + QDir::toNativeSeparators(path) + "\"")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("line 2 is longer than 64 MiB"), Qt::CaseInsensitive))
        << text.toStdString();
    EXPECT_EQ(historyEntries(), (QStringList{"2+2", "H2O"}));
    EXPECT_EQ(historyResults(), (QStringList{"4", "18.01528"}));
    EXPECT_EQ(entry().text(), QStringLiteral("H2O"));
    EXPECT_EQ(result().text(), QStringLiteral("18.01528"));
}

// Keeps this process's address space within a gigabyte of what it uses now, so
// that a reader that grows without bound fails at once instead of taking the
// machine's memory. Not under AddressSanitizer, which reserves far more.
class AddressSpaceHeadroom {
  public:
    AddressSpaceHeadroom() {
#ifndef __SANITIZE_ADDRESS__
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly) || ::getrlimit(RLIMIT_AS, &previous_) != 0) return;
        const rlim_t used = statm.readAll().split(' ').value(0).toULongLong() * ::getpagesize();
        rlimit limited = previous_;
        limited.rlim_cur = std::min<rlim_t>(previous_.rlim_cur, used + (rlim_t(1) << 30));
        limited_ = ::setrlimit(RLIMIT_AS, &limited) == 0;
#endif
    }
    ~AddressSpaceHeadroom() {
        if (limited_) ::setrlimit(RLIMIT_AS, &previous_);
    }
    AddressSpaceHeadroom(const AddressSpaceHeadroom&) = delete;
    AddressSpaceHeadroom& operator=(const AddressSpaceHeadroom&) = delete;

  private:
    rlimit previous_{};
    bool limited_ = false;
};

// An Open of an endless stream ends too, at the limit, instead of taking all memory.
TEST_F(TaskFileReading, EndlessStreamIsReportedAtTheLimit) {
    {
        AddressSpaceHeadroom headroom;
        open(QStringLiteral("/dev/zero"));
    }
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].text.contains(QStringLiteral("line 1 is longer than 64 MiB"),
                                                Qt::CaseInsensitive))
        << dialogs.errors[0].text.toStdString();
    EXPECT_TRUE(historyEntries().isEmpty());
}

}  // namespace
}  // namespace quorvane::testing
