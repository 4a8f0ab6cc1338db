#include "files/read_stop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "files/line_reader.h"
#include "files/text_line_reader.h"
#include "temporary_folder.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> readAll(LineReader& reader) {
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.readLine(line)) lines.emplace_back(line);
    return lines;
}

// Should the test wait on the FIFO for ever, a writer comes after five seconds
// and goes again, which ends any open or read that waits, so that the test
// fails instead of hanging.
class FifoWatchdog {
  public:
    explicit FifoWatchdog(std::filesystem::path fifo)
        : thread_([this, fifo = std::move(fifo)] {
              for (int waited = 0; waited < 100 && !done_; ++waited) {
                  std::this_thread::sleep_for(50ms);
              }
              if (done_) return;
              fired = true;
              const int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
              if (fd >= 0) ::close(fd);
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

class ReadStopOnAFifo : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0); }

    // Writes `pieces` into the FIFO one after another, then closes it. Runs on
    // a thread of its own, where an assert would end only this function.
    void write(const std::vector<std::string>& pieces) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(fd, 0) << "no reader for " << pieces.size() << " pieces";
        if (fd < 0) return;
        for (const std::string& piece : pieces) {
            EXPECT_EQ(::write(fd, piece.data(), piece.size()), ssize_t(piece.size()));
            std::this_thread::sleep_for(20ms);
        }
        ::close(fd);
    }

    TemporaryFolder folder;
    std::filesystem::path fifo = folder.path("task.fifo");
};

// A FIFO's open waits for a writer, for ever if none comes; with a stop it
// does not, and stop() ends the wait for input at once.
TEST_F(ReadStopOnAFifo, OpensWithoutAWriterAndStopEndsTheWait) {
    FifoWatchdog watchdog(fifo);
    ReadStop stop;
    LineReader reader;
    ASSERT_TRUE(reader.openFile(fifo, &stop));
    EXPECT_FALSE(watchdog.fired) << "the open waited for a writer";
    std::future<bool> reading = std::async(std::launch::async, [&] {
        std::string_view line;
        return reader.readLine(line);
    });
    EXPECT_EQ(reading.wait_for(100ms), std::future_status::timeout) << "no writer came yet";
    stop.stop();
    ASSERT_EQ(reading.wait_for(5s), std::future_status::ready) << "stop() did not wake the reader";
    EXPECT_FALSE(reading.get());
    EXPECT_EQ(reader.error(), "Operation canceled");
    EXPECT_FALSE(watchdog.fired);
}

// After stop() the reader takes nothing more: what a writer sends then stays
// in the FIFO for the next reader.
TEST_F(ReadStopOnAFifo, NothingIsReadAfterTheStop) {
    ReadStop stop;
    LineReader stopped;
    ASSERT_TRUE(stopped.openFile(fifo, &stop));
    stop.stop();
    const int next = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(next, 0);
    std::thread writer([&] { write({"H2O\n"}); });
    writer.join();
    std::string_view line;
    EXPECT_FALSE(stopped.readLine(line));
    char buffer[16] = {};
    EXPECT_EQ(::read(next, buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer), "H2O\n");
    ::close(next);
}

TEST_F(ReadStopOnAFifo, LinesWrittenInPiecesAllArrive) {
    ReadStop stop;
    LineReader reader;
    ASSERT_TRUE(reader.openFile(fifo, &stop));
    std::thread writer([&] { write({"H2O\n2+", "3\nNa", "Cl"}); });
    EXPECT_EQ(readAll(reader), (std::vector<std::string>{"H2O", "2+3", "NaCl"}));
    writer.join();
    EXPECT_EQ(reader.error(), "");
}

// As with an open that waited: a writer that came and went without a byte
// makes an empty file, not a failure.
TEST_F(ReadStopOnAFifo, AWriterThatWritesNothingMakesAnEmptyFile) {
    ReadStop stop;
    LineReader reader;
    ASSERT_TRUE(reader.openFile(fifo, &stop));
    write({});
    EXPECT_EQ(readAll(reader), std::vector<std::string>{});
    EXPECT_EQ(reader.error(), "");
}

// A regular file reads the same with a stop as without, the decoding's first
// pass and the long line across chunks included.
TEST(ReadStopOnAFile, GivesTheSameLinesAsWithout) {
    TemporaryFolder folder;
    std::string bytes = "H2O\n5\xA3+2\n" + std::string(3 * LineReader::kChunkSize, 'C') + "\nNaCl";
    const auto file = folder.write("task.tsk", bytes);
    const auto linesOf = [&](ReadStop* stop) {
        TextLineReader reader;
        EXPECT_TRUE(reader.openFile(file, stop));
        std::vector<std::u16string> lines;
        std::u16string line;
        while (reader.readLine(line)) lines.push_back(line);
        EXPECT_EQ(reader.error(), "");
        return lines;
    };
    ReadStop stop;
    const std::vector<std::u16string> withStop = linesOf(&stop);
    EXPECT_EQ(withStop, linesOf(nullptr));
    ASSERT_EQ(withStop.size(), 4u);
    EXPECT_EQ(withStop[1], u"5\u00A3+2");
}

TEST(ReadStopOnAFile, AFolderStillFailsAsAFolder) {
    TemporaryFolder folder;
    ReadStop stop;
    LineReader reader;
    ASSERT_TRUE(reader.openFile(folder.path(""), &stop));
    std::string_view line;
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_EQ(reader.error(), "Is a directory");
}

}  // namespace
}  // namespace quorvane
