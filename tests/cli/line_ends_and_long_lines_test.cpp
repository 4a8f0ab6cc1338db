// How quorvane-cli splits its input into lines: CR LF, LF or a lone CR end a
// line, and a line longer than the reader holds ends the run with a message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli_process.h"
#include "files/line_reader.h"
#include "support/row_name.h"

namespace {

namespace fs = std::filesystem;
using quorvane::kLongestLine;
using quorvane::test_support::RowName;

// UTF-16 little endian with its byte order mark, as a Windows editor saves "Unicode".
std::string utf16(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

// Where the lines come from: a file on one thread or on several, or a pipe.
enum class Input { FileOneThread, FileThreads, Pipe };

struct LineEndCase {
    std::string name;
    std::string bytes;
    std::string out;
};
void PrintTo(const LineEndCase& test, std::ostream* out) {
    *out << test.name;
}

std::string inputName(Input input) {
    switch (input) {
        case Input::FileOneThread:
            return "FileOneThread";
        case Input::FileThreads:
            return "FileThreads";
        case Input::Pipe:
            break;
    }
    return "Pipe";
}

class LineEnds : public testing::TestWithParam<std::tuple<LineEndCase, Input>> {};

TEST_P(LineEnds, EachLineEndEndsOneLine) {
    const auto& [test, input] = GetParam();
    TemporaryFolder folder;
    CliRun run;
    switch (input) {
        case Input::FileOneThread:
            run = runCli({"-j", "1", folder.write("task.tsk", test.bytes)});
            break;
        case Input::FileThreads:
            run = runCli({"-j", "4", folder.write("task.tsk", test.bytes)});
            break;
        case Input::Pipe:
            run = runCli({}, test.bytes);
            break;
    }
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, test.out);
    EXPECT_EQ(run.err, "");
}

std::string repeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    testing::Combine(
        testing::Values(
            LineEndCase{"LoneCr", "H2O\rNaCl\r", "H2O = 18.01528\nNaCl = 58.44247\n"},
            LineEndCase{"CrCrLfIsTwoLineEnds", "H2O\r\r\nNaCl",
                        "H2O = 18.01528\n = \nNaCl = 58.44247\n"},
            LineEndCase{
                "AllThree", "H2O\r2+3\nNaCl\r\nXo",
                "H2O = 18.01528\n2+3 = 5\nNaCl = 58.44247\nXo = Xo isn't chemical symbol!\n"},
            LineEndCase{"HistoryLinesWithCr", "NaCl = 58.44\rH2O = 18\r",
                        "NaCl = 58.44247\nH2O = 18.01528\n"},
            LineEndCase{"Utf16LoneCr", utf16("H2O\rNaCl\r\r\n"),
                        "H2O = 18.01528\nNaCl = 58.44247\n = \n"},
            // More lines than one chunk of the threads takes.
            LineEndCase{"ManyLoneCrs", repeated("H2O\r", 5000),
                        repeated("H2O = 18.01528\n", 5000)}),
        testing::Values(Input::FileOneThread, Input::FileThreads, Input::Pipe)),
    [](const auto& info) {
        return std::get<0>(info.param).name + inputName(std::get<1>(info.param));
    });

// --- A line longer than the reader holds ----------------------------------------

// "H2O", a line of NUL bytes `length` long, and "NaCl", in a sparse file, so that
// the long line costs no disk.
fs::path fileWithLongLine(const TemporaryFolder& folder, std::size_t length) {
    const fs::path file = folder.write("long.tsk", "H2O\r\n");
    EXPECT_EQ(::truncate(file.c_str(), off_t(5 + length)), 0);
    std::ofstream(file, std::ios::binary | std::ios::app) << "\r\nNaCl\r\n";
    return file;
}

struct LongLineCase {
    std::string name;
    std::vector<std::string> options;
    bool fromStandardInput;
    std::string out;  // the records of the line before it
};
void PrintTo(const LongLineCase& test, std::ostream* out) {
    *out << test.name;
}

class OverlongLine : public testing::TestWithParam<LongLineCase> {};

TEST_P(OverlongLine, EndsTheRunAfterTheLinesBeforeIt) {
    const LongLineCase& test = GetParam();
    TemporaryFolder folder;
    const fs::path file = fileWithLongLine(folder, kLongestLine + 1);
    CliSetup setup;
    setup.arguments = test.options;
    if (test.fromStandardInput) {
        setup.childSetup = [path = file.string()] {
            const int fd = ::open(path.c_str(), O_RDONLY);
            ::dup2(fd, STDIN_FILENO);
            ::close(fd);
        };
    } else {
        setup.arguments.push_back(file.string());
    }
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, test.out);
    EXPECT_EQ(run.err,
              "quorvane-cli: " +
                  (test.fromStandardInput ? std::string("standard input") : file.string()) +
                  ": line 2 is longer than 64 MiB\n");
}

const std::string kRecordBefore = "H2O = 18.01528\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlongLine,
    testing::Values(LongLineCase{"OneThread", {"-j", "1"}, false, kRecordBefore},
                    LongLineCase{"Threads", {"-j", "4"}, false, kRecordBefore},
                    LongLineCase{"Tsv",
                                 {"--tsv"},
                                 false,
                                 "entry\tnormalized\ttranslation\tresult\tunrecognised_symbol\n"
                                 "H2O\tH2O\t1.00794*2+15.9994\t18.01528\t\n"},
                    LongLineCase{"StandardInput", {}, true, kRecordBefore}),
    RowName<&LongLineCase::name>{});

TEST(OverlongLineWithOutputFile, LeavesTheHistoryFileAsItWas) {
    TemporaryFolder folder;
    const fs::path history = folder.write("history.txt", "OLD\r\n");
    const fs::path file = fileWithLongLine(folder, kLongestLine + 1);
    const CliRun run = runCli({"-o", history, file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvane-cli: " + file.string() + ": line 2 is longer than 64 MiB\n");
    EXPECT_EQ(TemporaryFolder::read(history), "OLD\r\n");
    EXPECT_EQ(folder.entryCount(), 2u);
}

// The longest line there may be is calculated as any other: NUL bytes, which
// the calculator drops as it drops blanks.
TEST(LongLineAtTheLimit, IsCalculated) {
    TemporaryFolder folder;
    const CliRun run =
        runCli({"-o", folder.path("history.txt"), fileWithLongLine(folder, kLongestLine)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TemporaryFolder::read(folder.path("history.txt")),
              "H2O = 18.01528\r\n = \r\nNaCl = 58.44247\r\n");
}

// A stream that never ends a line: reading stops at the limit with the message,
// in memory of about the limit. The child's address space is limited too where
// no sanitizer needs a large one, so that a regression fails fast instead of
// taking the machine's memory.
TEST(EndlessLine, DevZeroEndsWithTheMessageInBoundedMemory) {
    const std::string cli = QUORVANE_CLI;
    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
#ifndef __SANITIZE_ADDRESS__
        const rlimit space{rlim_t(2) << 30, rlim_t(2) << 30};
        ::setrlimit(RLIMIT_AS, &space);
#endif
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(errors[1], STDERR_FILENO);
        ::close(errors[0]);
        ::setenv("LC_ALL", "C", 1);
        ::execl(cli.c_str(), cli.c_str(), "/dev/zero", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(errors[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t count; (count = ::read(errors[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, std::size_t(count));
    }
    ::close(errors[0]);
    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, "quorvane-cli: /dev/zero: line 1 is longer than 64 MiB\n");
    // ru_maxrss is in kilobytes: the line itself and little more.
    EXPECT_LT(usage.ru_maxrss, 320 * 1024);
}

}  // namespace
