#include "files/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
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

class LineSplitting : public testing::TestWithParam<LineCase> {};

TEST_P(LineSplitting, SplitsAtLfOrCrLf) {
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
                    LineCase{"LoneCrStaysInTheLine", "a\rb\n", {"a\rb"}},
                    LineCase{"LoneCrAtTheEnd", "a\r", {"a\r"}},
                    LineCase{"OnlyOneCrBeforeLfIsALineEnd", "a\r\r\n", {"a\r"}},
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
    const std::vector<std::string> pieces = {"H2", "O\r", "\n2+", "3\r\n\r", "\nlast"};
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
    EXPECT_EQ(written, 3u) << "the first line comes before the rest is written";
    EXPECT_EQ(readAll(reader), (std::vector<std::string>{"2+3", "", "last"}));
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

}  // namespace
}  // namespace quorvane
