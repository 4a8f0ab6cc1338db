#include "files/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "temporary_folder.h"

namespace quorvane {
namespace {

std::vector<std::string> readAll(LineReader& reader) {
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.readLine(line)) lines.emplace_back(line);
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};
void PrintTo(const LineCase& test, std::ostream* out) {
    *out << test.name;
}


class LineSplitting : public testing::TestWithParam<LineCase> {};

TEST_P(LineSplitting, SplitsAtCrLfLfOrCr) {
    TemporaryFolder folder;
    LineReader reader;
    ASSERT_TRUE(reader.openFile(folder.write("lines.txt", GetParam().bytes)));
    EXPECT_TRUE(reader.isRegularFile());
    EXPECT_EQ(readAll(reader), GetParam().lines);
    EXPECT_EQ(reader.error(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplitting,
    testing::Values(LineCase{"EmptyFileHasNoLines", "", {}},
                    LineCase{"CrLf", "H2O\r\n2+3\r\n", {"H2O", "2+3"}},
                    LineCase{"Lf", "H2O\n2+3\n", {"H2O", "2+3"}},
                    LineCase{"FinalLineWithoutLineEnd", "H2O\r\n2+3", {"H2O", "2+3"}},
                    LineCase{"MixedLineEnds", "a\nb\r\nc", {"a", "b", "c"}},
                    LineCase{"EmptyLinesCount", "\n\r\n\n", {"", "", ""}},
                    LineCase{"EmptyLineInTheMiddle", "H2O\n\nNaCl\n", {"H2O", "", "NaCl"}},
                    LineCase{"LoneCrEndsALine", "H2O\rNaCl\r", {"H2O", "NaCl"}},
                    LineCase{"LoneCrInTheMiddle", "a\rb\n", {"a", "b"}},
                    LineCase{"CrAtTheEndWithoutLf", "a\r", {"a"}},
                    LineCase{"CrCrLfEndsTwoLines", "a\r\r\n", {"a", ""}},
                    LineCase{"LfCrEndsTwoLines", "a\n\rb", {"a", "", "b"}},
                    LineCase{"OnlyCrs", "\r\r\r", {"", "", ""}},
                    LineCase{"CrLfCrLfIsTwoLines", "\r\n\r\n", {"", ""}},
                    LineCase{"AllThreeMixed", "a\rb\nc\r\nd\r", {"a", "b", "c", "d"}},
                    LineCase{
                        "NulBytesAreText", std::string("a\0b\n", 4), {std::string("a\0b", 3)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines that straddle the reader's chunks, one longer than a chunk.
TEST(LineReaderChunks, LinesAcrossChunkBoundariesAreWhole) {
    std::vector<std::string> lines;
    std::string bytes;
    // A CR LF split over the first chunk boundary.
    lines.push_back(std::string(LineReader::kChunkSize - 1, 'a'));
    lines.push_back(std::string(3 * LineReader::kChunkSize + 17, 'b'));
    for (int i = 0; i < 30000; ++i) lines.push_back("H2O*" + std::to_string(i));
    for (const std::string& line : lines) bytes += line + "\r\n";
    // Lone CRs across the next boundaries, one of them its last byte.
    while (bytes.size() % LineReader::kChunkSize != LineReader::kChunkSize - 4) {
        lines.push_back("x");
        bytes += "x\r";
    }
    for (int i = 0; i < 30000; ++i) {
        lines.push_back("NaCl" + std::to_string(i));
        bytes += lines.back() + "\r";
    }

    TemporaryFolder folder;
    LineReader reader;
    ASSERT_TRUE(reader.openFile(folder.write("long.txt", bytes)));
    EXPECT_EQ(readAll(reader), lines);
}

TEST(LineReaderChunks, RewindReadsTheSameLinesAgain) {
    TemporaryFolder folder;
    LineReader reader;
    ASSERT_TRUE(reader.openFile(folder.write("twice.txt", "H2O\nNaCl")));
    EXPECT_EQ(readAll(reader), (std::vector<std::string>{"H2O", "NaCl"}));
    ASSERT_TRUE(reader.rewind());
    EXPECT_EQ(readAll(reader), (std::vector<std::string>{"H2O", "NaCl"}));
}

// A pipe hands over whatever has been written so far. The hook writes the next
// piece just before each read (and closes the pipe after the last), so every
// read sees exactly one piece.
TEST(LineReaderPipe, ReadsPiecesAsTheyArriveAndCannotRewind) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::vector<std::string> pieces = {"H2", "O\r", "\n2+", "3\r\n\r", "\nlast\r", "end"};
    std::size_t written = 0;

    LineReader reader;
    ASSERT_TRUE(reader.openFile("/proc/self/fd/" + std::to_string(pipeEnds[0])));
    ::close(pipeEnds[0]);
    reader.setBeforeRead([&] {
        if (written < pieces.size()) {
            const std::string& piece = pieces[written++];
            EXPECT_EQ(::write(pipeEnds[1], piece.data(), piece.size()), ssize_t(piece.size()));
        } else if (pipeEnds[1] >= 0) {
            ::close(pipeEnds[1]);
            pipeEnds[1] = -1;
        }
    });
    EXPECT_FALSE(reader.isRegularFile());

    std::string_view line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "H2O");
    // A CR ends the line at once: what comes next (an LF of the same line end or
    // not) is not waited for.
    EXPECT_EQ(written, 2u) << "the first line comes before the rest is written";
    EXPECT_EQ(readAll(reader), (std::vector<std::string>{"2+3", "", "last", "end"}));
    EXPECT_EQ(reader.error(), "");
    EXPECT_FALSE(reader.rewind());
}

TEST(LineReaderFailures, MissingFileNamesTheReason) {
    TemporaryFolder folder;
    LineReader reader;
    EXPECT_FALSE(reader.openFile(folder.path("missing.tsk")));
    EXPECT_EQ(reader.error(), "No such file or directory");
    std::string_view line;
    EXPECT_FALSE(reader.readLine(line));
}

TEST(LineReaderFailures, FolderFailsOnReadWithTheReason) {
    TemporaryFolder folder;
    LineReader reader;
    ASSERT_TRUE(reader.openFile(folder.path("")));
    std::string_view line;
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_EQ(reader.error(), "Is a directory");
}

// --- Lines longer than a reader holds -------------------------------------------

constexpr std::size_t kSmallLimit = 8;

struct LongLineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> linesBefore;
    std::string error;  // empty: every line is read
};
void PrintTo(const LongLineCase& test, std::ostream* out) {
    *out << test.name;
}


enum class Source { File, Pipe };

// The bytes as a regular file or as a pipe that holds them all.
bool openAs(Source source, LineReader& reader, const TemporaryFolder& folder,
            const std::string& bytes) {
    if (source == Source::File) return reader.openFile(folder.write("lines.txt", bytes));
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    EXPECT_EQ(::write(pipeEnds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(pipeEnds[1]);
    const bool opened = reader.openFile("/proc/self/fd/" + std::to_string(pipeEnds[0]));
    ::close(pipeEnds[0]);
    return opened;
}

class LongLine : public testing::TestWithParam<std::tuple<LongLineCase, Source>> {};

TEST_P(LongLine, EndsTheReadingNamingTheLine) {
    const auto& [test, source] = GetParam();
    TemporaryFolder folder;
    LineReader reader(kSmallLimit);
    ASSERT_TRUE(openAs(source, reader, folder, test.bytes));
    EXPECT_EQ(readAll(reader), test.linesBefore);
    EXPECT_EQ(reader.error(), test.error);
    EXPECT_EQ(reader.stoppedAtLongLine(), !test.error.empty());
    std::string_view line;
    EXPECT_FALSE(reader.readLine(line)) << "nothing after the failure";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongLine,
    testing::Combine(
        testing::Values(
            LongLineCase{"AtTheLimitWithLf", "12345678\nH2O", {"12345678", "H2O"}, ""},
            LongLineCase{"AtTheLimitWithCrLf", "12345678\r\nH2O", {"12345678", "H2O"}, ""},
            LongLineCase{"AtTheLimitWithCr", "12345678\rH2O", {"12345678", "H2O"}, ""},
            LongLineCase{"AtTheLimitAtTheEnd", "H2O\n12345678", {"H2O", "12345678"}, ""},
            LongLineCase{"OneOverWithLf", "123456789\n", {}, "line 1 is longer than 8 bytes"},
            LongLineCase{"OneOverAtTheEnd", "123456789", {}, "line 1 is longer than 8 bytes"},
            LongLineCase{
                "OneOverWithCr", "H2O\r123456789\rNaCl", {"H2O"}, "line 2 is longer than 8 bytes"},
            // Every kind of line end counts a line; the lines after the long one are not read.
            LongLineCase{"CountedOverEveryLineEnd",
                         "a\rb\nc\r\n\r\r\n1234567890123\nd\n",
                         {"a", "b", "c", "", ""},
                         "line 6 is longer than 8 bytes"},
            LongLineCase{"FarOverWithoutLineEnd",
                         std::string(4000, 'x'),
                         {},
                         "line 1 is longer than 8 bytes"}),
        testing::Values(Source::File, Source::Pipe)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Source::File ? "File" : "Pipe");
    });

// The limit itself: a file of NUL bytes (sparse, so nothing is written) with a
// line of exactly the longest length, or one byte more.
TEST(LongLineAtTheRealLimit, TheLongestLineIsReadAndOneByteMoreIsNot) {
    TemporaryFolder folder;
    for (const std::size_t length : {kLongestLine, kLongestLine + 1}) {
        const auto file = folder.write("zeros.txt", "");
        ASSERT_EQ(::truncate(file.c_str(), off_t(length)), 0);
        { std::ofstream(file, std::ios::binary | std::ios::app) << "\r\nH2O\r\n"; }
        LineReader reader;
        ASSERT_TRUE(reader.openFile(file));
        std::string_view line;
        if (length == kLongestLine) {
            ASSERT_TRUE(reader.readLine(line));
            EXPECT_EQ(line.size(), kLongestLine);
            EXPECT_EQ(line.find_first_not_of('\0'), std::string_view::npos);
            ASSERT_TRUE(reader.readLine(line));
            EXPECT_EQ(line, "H2O");
            EXPECT_FALSE(reader.readLine(line));
            EXPECT_EQ(reader.error(), "");
        } else {
            EXPECT_FALSE(reader.readLine(line));
            EXPECT_EQ(reader.error(), "line 1 is longer than 64 MiB");
        }
    }
}

// A stream without a line end ends at the limit instead of growing without bound.
TEST(LongLineAtTheRealLimit, EndlessStreamStopsAtTheLimit) {
    LineReader reader;
    ASSERT_TRUE(reader.openFile("/dev/zero"));
    std::string_view line;
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_EQ(reader.error(), "line 1 is longer than 64 MiB");
    EXPECT_TRUE(reader.stoppedAtLongLine());
}

// Reading again from the start forgets the long line; it stops there again.
TEST(LongLineRewind, ReadsTheLinesBeforeItAgain) {
    TemporaryFolder folder;
    LineReader reader(kSmallLimit);
    ASSERT_TRUE(reader.openFile(folder.write("lines.txt", "H2O\r123456789\n")));
    EXPECT_EQ(readAll(reader), std::vector<std::string>{"H2O"});
    ASSERT_TRUE(reader.rewind());
    EXPECT_EQ(reader.error(), "");
    EXPECT_FALSE(reader.stoppedAtLongLine());
    EXPECT_EQ(readAll(reader), std::vector<std::string>{"H2O"});
    EXPECT_EQ(reader.error(), "line 2 is longer than 8 bytes");
}

}  // namespace
}  // namespace quorvane
