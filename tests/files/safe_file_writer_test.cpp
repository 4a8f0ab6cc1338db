#include "files/safe_file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "temporary_folder.h"

namespace quorvane {
namespace {

TEST(SafeFileWriter, ReplacesTheOldContentsAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    const auto file = folder.write("history.txt", "old contents that are longer\r\n");
    ASSERT_EQ(writeFileSafely(file, "1+1 = 2\r\n"), "");
    EXPECT_EQ(TemporaryFolder::read(file), "1+1 = 2\r\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(SafeFileWriter, EmptyContentsCreateAnEmptyFile) {
    TemporaryFolder folder;
    const auto file = folder.path("empty.txt");
    ASSERT_EQ(writeFileSafely(file, ""), "");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST(SafeFileWriter, WithoutCommitTheOldFileStays) {
    TemporaryFolder folder;
    const auto file = folder.write("history.txt", "old\r\n");
    {
        SafeFileWriter writer(file);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("new\r\n"));
        EXPECT_EQ(TemporaryFolder::read(file), "old\r\n");
    }
    EXPECT_EQ(TemporaryFolder::read(file), "old\r\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(SafeFileWriter, MissingFolderFailsWithTheReason) {
    TemporaryFolder folder;
    SafeFileWriter writer(folder.path("missing/history.txt"));
    EXPECT_FALSE(writer.open());
    EXPECT_EQ(writer.error(), "No such file or directory");
    EXPECT_FALSE(writer.write("x"));
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(folder.entryCount(), 0u);
}

TEST(SafeFileWriter, FolderAsTargetFailsAndStaysAsItWas) {
    TemporaryFolder folder;
    folder.write("inside.txt", "kept");
    const std::string error = writeFileSafely(folder.path(""), "x");
    EXPECT_NE(error, "");
    EXPECT_EQ(TemporaryFolder::read(folder.path("inside.txt")), "kept");
    EXPECT_EQ(folder.entryCount(), 1u);
}

// Keeps files written by this process below a few kilobytes for one test, so
// that writing fails for real (as on a full disk) whoever runs the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST(SafeFileWriter, WriteFailureKeepsTheOldFileWhole) {
    TemporaryFolder folder;
    const auto file = folder.write("history.txt", "H2O = 18.01528\r\n");
    std::string error;
    {
        FileSizeLimit limit(4096);
        error = writeFileSafely(file, std::string(1'000'000, 'x'));
    }
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(TemporaryFolder::read(file), "H2O = 18.01528\r\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

}  // namespace
}  // namespace quorvane
