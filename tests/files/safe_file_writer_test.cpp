/*
 * Checks that writing a file is all or nothing, by running SafeFileWriter and writeFileSafely
 * against real files, links and FIFOs in a TemporaryFolder. A writer goes through open, write and
 * commit in that order, and tests that leave out commit expect the target untouched once the
 * writer is gone. Most tests compare the bytes found afterwards and then count the folder's
 * entries, since a temporary file left behind would show up as one entry too many. The last group
 * covers descriptorWritingTo, and writing through a descriptor this process already holds on the
 * target.
 */
#include "files/safe_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "files/own_descriptor.h"
#include "temporary_folder.h"

namespace quorvane {
namespace {

TEST(SafeFileWriter, ReplacesTheOldContentsAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    // The old text has 30 bytes and the new one 9, so a write over the old bytes that did not
    // shorten the file would leave a tail and fail the comparison.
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
        // The inner block ends the writer's life before the last checks, so they also see what its
        // destructor leaves behind.
        SafeFileWriter writer(file);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("new\r\n"));
        // The write has succeeded by now, yet a reader of the target must still get the old bytes,
        // because only commit may change what the name shows.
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
    // After a failed open the writer must refuse the later steps too, so a caller that overlooks
    // the first result still gets a failure from commit. The reason is compared before these
    // calls, while open is the only step that has failed.
    EXPECT_FALSE(writer.write("x"));
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(folder.entryCount(), 0u);
}

TEST(SafeFileWriter, FolderAsTargetFailsAndStaysAsItWas) {
    TemporaryFolder folder;
    folder.write("inside.txt", "kept");
    const std::string error = writeFileSafely(folder.path(""), "x");
    // Only the presence of a reason is checked, not its wording. What counts is that the folder
    // and the file inside it survive.
    EXPECT_NE(error, "");
    EXPECT_EQ(TemporaryFolder::read(folder.path("inside.txt")), "kept");
    EXPECT_EQ(folder.entryCount(), 1u);
}

// Keeps files written by this process below a few kilobytes for one test, so
// that writing fails for real (as on a full disk) whoever runs the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write returns an error instead, which is the failure the test wants.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes back first, while the signal is still ignored, so no write in between can
        // end the process.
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
        // The limit holds for the whole process, so the block keeps it to this one call. 1,000,000
        // bytes are far above the 4096 allowed, so the write must fail, and the checks below run
        // with the old limit again.
        FileSizeLimit limit(4096);
        error = writeFileSafely(file, std::string(1'000'000, 'x'));
    }
    // This is the system's text for EFBIG, which shows that the write failed because of the limit
    // and not for some other reason.
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(TemporaryFolder::read(file), "H2O = 18.01528\r\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

// What Save As in the window relies on: each kind of target is written as its
// kind asks, and what was there before is otherwise kept.
enum class TargetKind { RegularFile, LinkToRegularFile, Fifo };

struct TargetCase {
    const char* name;
    TargetKind kind;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter in its
// messages, where it would otherwise print the raw bytes of the struct.
void PrintTo(const TargetCase& test, std::ostream* out) {
    *out << test.name;
}

class SafeFileWriterTarget : public testing::TestWithParam<TargetCase> {};

// `real` is the file or FIFO itself and `named` is the path handed to the writer. The two differ
// only in the link case, so checks on `real` show whether the contents went through the link.
TEST_P(SafeFileWriterTarget, GetsTheContentsAndKeepsItsKind) {
    TemporaryFolder folder;
    const auto real = folder.path("history");
    auto named = real;
    // Stays -1 unless the target is a FIFO, and the checks after the write use that to choose how
    // to read the result.
    int fifoReader = -1;
    switch (GetParam().kind) {
        case TargetKind::RegularFile:
        case TargetKind::LinkToRegularFile:
            folder.write("history", "old\r\n");
            // 0604 is a mode that a newly created file would hardly get by default, so a
            // replacement that did not take over the old file's mode would be noticed.
            ASSERT_EQ(::chmod(real.c_str(), 0604), 0);
            if (GetParam().kind == TargetKind::LinkToRegularFile) {
                named = folder.path("link");
                // The link's text is relative, so it is resolved in the folder that holds the link
                // and leads to `real`.
                std::filesystem::create_symlink("history", named);
            }
            break;
        case TargetKind::Fifo:
            ASSERT_EQ(::mkfifo(real.c_str(), 0600), 0);
            // The reading end has to exist before the write, since opening a FIFO for writing
            // waits for a reader, or fails if it may not wait. O_NONBLOCK lets this open return
            // although there is no writer yet.
            fifoReader = ::open(real.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(fifoReader, 0);
            break;
    }
    struct stat before {};
    ASSERT_EQ(::stat(real.c_str(), &before), 0);

    ASSERT_EQ(writeFileSafely(named, "1+1 = 2\r\n"), "");

    struct stat after {};
    ASSERT_EQ(::stat(real.c_str(), &after), 0);
    // st_mode holds the file type as well as the permission bits, so one comparison covers both.
    EXPECT_EQ(after.st_mode, before.st_mode) << "same kind of file, same mode";
    if (fifoReader >= 0) {
        char buffer[64] = {};
        // "1+1 = 2" has 7 bytes and the line end 2, which makes 9. The zeroed buffer leaves a
        // terminating null after them for the string comparison.
        EXPECT_EQ(::read(fifoReader, buffer, sizeof buffer), 9);
        EXPECT_STREQ(buffer, "1+1 = 2\r\n");
        ::close(fifoReader);
    } else {
        EXPECT_EQ(TemporaryFolder::read(real), "1+1 = 2\r\n");
    }
    // Renaming a new file onto the link's own name would turn the link into a regular file, even
    // though its contents would read correctly.
    if (named != real) {
        EXPECT_TRUE(std::filesystem::is_symlink(named));
    }
    // The link case has two entries, the link and its target. The others have one.
    EXPECT_EQ(folder.entryCount(), named != real ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SafeFileWriterTarget,
                         testing::Values(TargetCase{"RegularFile", TargetKind::RegularFile},
                                         TargetCase{"Link", TargetKind::LinkToRegularFile},
                                         TargetCase{"Fifo", TargetKind::Fifo}),
                         [](const testing::TestParamInfo<TargetCase>& info) {
                             return info.param.name;
                         });

// Nothing reaches a FIFO before commit: a writer given up on writes nothing.
TEST(SafeFileWriter, FifoGetsNothingWithoutCommit) {
    TemporaryFolder folder;
    const auto fifo = folder.path("history");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // With a reader present, a writer that did open the FIFO early could deliver its bytes, and
    // they would be found below.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        SafeFileWriter writer(fifo);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("new\r\n"));
    }
    char buffer[16];
    // A read of 0 means end of file: the FIFO is empty and nobody has it open for writing. Bytes
    // sent early would give a positive count, and a writer still open would give -1.
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 0) << "no writer ever opened it";
    ::close(reader);
}

// Where the mode forbids writing (root may write anything), the file stays.
TEST(SafeFileWriter, ReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
    TemporaryFolder folder;
    const auto file = folder.write("history.txt", "old\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // Renaming over a file needs write permission on the folder, not on the file, and the folder
    // here is writable. The refusal therefore has to come from looking at the file's own mode.
    EXPECT_EQ(writeFileSafely(file, "new\r\n"), "Permission denied");
    EXPECT_EQ(TemporaryFolder::read(file), "old\r\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

// --- Names as long as a folder allows -------------------------------------------

struct LongNameCase {
    const char* name;
    std::string fileName;
    bool exists;
};
void PrintTo(const LongNameCase& test, std::ostream* out) {
    *out << test.name;
}

// Each letter takes one byte, so `count` is also the length of the name in bytes, the unit in
// which file systems limit it.
std::string letters(std::size_t count) {
    return std::string(count, 'h');
}

// 127 two-byte characters and one byte: a cut of the name must not split a character.
std::string accented255() {
    // 127 * 2 + 1 = 255 bytes. Characters start at even offsets, so a cut after an odd number of
    // bytes, such as 247, would fall inside a pair.
    std::string name;
    for (int i = 0; i < 127; ++i) name += "\xC3\xA9";
    return name + "x";
}

class LongName : public testing::TestWithParam<LongNameCase> {};

// A temporary name made by adding to the target's name would go over the usual limit of 255 bytes
// and could not be created, although the target itself is allowed.
TEST_P(LongName, HasATemporaryFileThatFits) {
    const LongNameCase& test = GetParam();
    TemporaryFolder folder;
    const auto file = folder.path(test.fileName);
    if (test.exists) folder.write(test.fileName, "old\r\n");
    ASSERT_EQ(writeFileSafely(file, "1+1 = 2\r\n"), "");
    EXPECT_EQ(TemporaryFolder::read(file), "1+1 = 2\r\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

// The lengths leave 8, 5 and 0 bytes below 255, so additions of different sizes stop fitting at
// different rows. Rows with `exists` false cover a target that has yet to be created.
INSTANTIATE_TEST_SUITE_P(
    Names, LongName,
    testing::Values(LongNameCase{"Of247Bytes", letters(247), true},
                    LongNameCase{"Of250BytesNew", letters(250), false},
                    LongNameCase{"Of255Bytes", letters(255), true},
                    LongNameCase{"Of255BytesNew", letters(255), false},
                    LongNameCase{"Of255BytesOfTwoByteCharacters", accented255(), true}),
    [](const testing::TestParamInfo<LongNameCase>& info) { return info.param.name; });

// --- A target that this process already writes to -------------------------------

using OpenInThisProcess = SafeFileWriter::OpenInThisProcess;

// A descriptor of this test opened on a file, closed at the end.
class OwnDescriptor {
  public:
    OwnDescriptor(const std::filesystem::path& file, int flags) : fd_(::open(file.c_str(), flags)) {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_GE(fd_, 0);
    }
    ~OwnDescriptor() { ::close(fd_); }
    // A copy would close the same number twice, and by the second time that number could belong to
    // another file.
    OwnDescriptor(const OwnDescriptor&) = delete;
    OwnDescriptor& operator=(const OwnDescriptor&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

TEST(OwnDescriptorLookup, FindsTheDescriptorByAnyNameOfItsFile) {
    TemporaryFolder folder;
    const auto file = folder.write("log.txt", "old\n");
    std::filesystem::create_symlink("log.txt", folder.path("link.txt"));
    ASSERT_EQ(::link(file.c_str(), folder.path("hard.txt").c_str()), 0);
    const OwnDescriptor log(file, O_WRONLY | O_APPEND);
    const std::string number = std::to_string(log.fd());
    // The five names share no common spelling, so the lookup can't succeed by comparing paths; it
    // has to recognise the file behind each name.
    for (const auto& name : {file, folder.path("link.txt"), folder.path("hard.txt"),
                             std::filesystem::path("/proc/self/fd/" + number),
                             std::filesystem::path("/dev/fd/" + number)}) {
        EXPECT_EQ(descriptorWritingTo(name), log.fd()) << name;
    }
    EXPECT_EQ(descriptorWritingTo(folder.write("other.txt", "")), -1);
    EXPECT_EQ(descriptorWritingTo(folder.path("missing.txt")), -1);
}

TEST(OwnDescriptorLookup, ReadingOnlyIsNoCandidate) {
    TemporaryFolder folder;
    const auto file = folder.write("task.tsk", "H2O\n");
    const OwnDescriptor task(file, O_RDONLY);
    EXPECT_EQ(descriptorWritingTo(file), -1);
    // Naming the descriptor outright does not help either: it was opened with O_RDONLY and can't
    // take any output.
    EXPECT_EQ(descriptorWritingTo("/dev/fd/" + std::to_string(task.fd())), -1);
}

// Where two descriptors are the same file, the one the name gives is taken.
TEST(OwnDescriptorLookup, TheNamedDescriptorIsPreferred) {
    TemporaryFolder folder;
    const auto file = folder.write("log.txt", "");
    const OwnDescriptor first(file, O_WRONLY);
    const OwnDescriptor second(file, O_WRONLY);
    // open gives out the lowest free number, so `first` has the smaller one. A plain file name
    // fits both descriptors and yields that one, while a name under /proc/self/fd settles the
    // choice itself.
    EXPECT_EQ(descriptorWritingTo(file), first.fd());
    EXPECT_EQ(descriptorWritingTo("/proc/self/fd/" + std::to_string(second.fd())), second.fd());
}

// Written through the descriptor at commit only: appended where it appends, at
// its offset where it does not, and the file is never replaced.
TEST(SafeFileWriterThroughOwnDescriptor, AppendsAtCommitAndKeepsTheFile) {
    TemporaryFolder folder;
    const auto file = folder.write("log.txt", "header\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const OwnDescriptor log(file, O_WRONLY | O_APPEND);
    {
        SafeFileWriter writer(folder.path("log.txt"), OpenInThisProcess::WrittenThroughDescriptor);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("1+1 = 2\r\n"));
        EXPECT_EQ(TemporaryFolder::read(file), "header\n") << "nothing before commit";
        ASSERT_TRUE(writer.commit()) << writer.error();
    }
    EXPECT_EQ(TemporaryFolder::read(file), "header\n1+1 = 2\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A file renamed into place would bring its own inode number, so an equal number means the
    // original file was written to.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a replacement";
    // F_GETFD returns the descriptor's flags, which are 0 here as O_CLOEXEC was not given, and -1
    // if the descriptor had been closed.
    EXPECT_EQ(::fcntl(log.fd(), F_GETFD), 0) << "the descriptor stays open";
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(SafeFileWriterThroughOwnDescriptor, WritesAtTheDescriptorsOffset) {
    TemporaryFolder folder;
    const auto file = folder.write("log.txt", "0123456789ABCDEF");
    const OwnDescriptor log(file, O_WRONLY);
    ASSERT_EQ(::lseek(log.fd(), 4, SEEK_SET), 4);
    SafeFileWriter writer(file, OpenInThisProcess::WrittenThroughDescriptor);
    ASSERT_TRUE(writer.open() && writer.write("xyz") && writer.commit()) << writer.error();
    // From offset 4, "xyz" takes the place of "456" and the rest stays, so nothing is cut off or
    // inserted. The offset ends at 4 + 3 = 7.
    EXPECT_EQ(TemporaryFolder::read(file), "0123xyz789ABCDEF");
    EXPECT_EQ(::lseek(log.fd(), 0, SEEK_CUR), 7) << "the offset moves on, as after any write";
}

TEST(SafeFileWriterThroughOwnDescriptor, WithoutCommitNothingIsWritten) {
    TemporaryFolder folder;
    const auto file = folder.write("log.txt", "header\n");
    const OwnDescriptor log(file, O_WRONLY | O_APPEND);
    {
        SafeFileWriter writer(file, OpenInThisProcess::WrittenThroughDescriptor);
        ASSERT_TRUE(writer.open() && writer.write("lost\r\n"));
    }
    EXPECT_EQ(TemporaryFolder::read(file), "header\n");
}

// Save As in the window keeps the rules of its kind: the file is replaced.
TEST(SafeFileWriterThroughOwnDescriptor, IgnoredUnlessAskedFor) {
    TemporaryFolder folder;
    const auto file = folder.write("log.txt", "header\n");
    const OwnDescriptor log(file, O_WRONLY | O_APPEND);
    // No OpenInThisProcess value is passed, so the open descriptor plays no part. Had the text
    // gone through `log`, "header" would still stand in front of it.
    ASSERT_EQ(writeFileSafely(file, "1+1 = 2\r\n"), "");
    EXPECT_EQ(TemporaryFolder::read(file), "1+1 = 2\r\n");
}

}  // namespace
}  // namespace quorvane
