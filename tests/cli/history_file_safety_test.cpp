// -o FILE: a failed run leaves FILE as it was; a success replaces a regular file
// (through links, keeping mode and owner) and writes a FIFO, device or socket in
// place; a signal leaves no temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QThread>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "cli_process.h"

namespace {

namespace fs = std::filesystem;

// Checks from outside the program what becomes of the target of -o when a run fails, succeeds or
// is stopped by a signal. A test sets up the target in a TemporaryFolder, runs quorvane-cli, and
// then compares the target's content or kind and the number of entries in the folder. For regular
// files, stateOf takes a snapshot before and after. Faults that are hard to provoke come from a
// library loaded through LD_PRELOAD and steered by environment variables, which preload puts
// together. The signal test drives a QProcess itself, because it has to act while the program is
// still running.
const std::string kOld = "OLD\r\n";
// Under the common umask 022 a new file gets 0644, so a replacement that failed to take over the
// mode would show.
constexpr mode_t kOldMode = 0640;
// An owner that is not the one running the tests, used where the tests may chown.
constexpr uid_t kOtherOwner = 1234;
// Differs from the owner's number, so that owner and group set the wrong way round would be
// noticed.
constexpr gid_t kOtherGroup = 1235;

// What has to survive a failed run. The inode is not part of it, so a file swapped for an
// identical copy compares equal.
struct FileState {
    std::string bytes;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    // The defaulted comparison takes in every member, so a field added later is checked without
    // further work.
    bool operator==(const FileState&) const = default;
};

// Found by googletest when a comparison fails. The mode is printed in octal, 0640 as 640, and the
// stream is set back to decimal because it would otherwise print the ids in octal too.
void PrintTo(const FileState& state, std::ostream* out) {
    *out << "{\"" << state.bytes << "\", mode " << std::oct << state.mode << std::dec << ", "
         << state.owner << ":" << state.group << "}";
}

// stat follows links, so for a link this is the state of the file it leads to. The mask drops the
// file type bits: 0100640 becomes 0640. A failed stat is recorded as a test failure, but the
// function still returns a state made from zeros.
FileState stateOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return {TemporaryFolder::read(file), mode_t(info.st_mode & 07777), info.st_uid, info.st_gid};
}

// The old history file: its bytes, a mode other than the default and, where
// the tests may, another owner.
fs::path writeOldHistory(const TemporaryFolder& folder, const std::string& name) {
    const fs::path file = folder.write(name, kOld);
    EXPECT_EQ(::chmod(file.c_str(), kOldMode), 0);
    // Giving a file to another owner takes root. For other users the file keeps their own ids, and
    // the later owner checks compare those.
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(file.c_str(), kOtherOwner, kOtherGroup), 0);
    }
    return file;
}

std::vector<std::pair<std::string, std::string>> preload(
    std::vector<std::pair<std::string, std::string>> faults) {
    // The library is added even to an empty list, so a case without faults still runs with it
    // loaded.
    faults.emplace_back("LD_PRELOAD", QUORVANE_FAULT_PRELOAD);
    return faults;
}

std::string manyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "H2SO4\n";
    return text;
}

// --- A failed run ---------------------------------------------------------------

enum class Failure { MissingSecondInput, ReadErrorAtStart, ReadErrorAfterSomeLines };

// One way for a run to fail, combined with the kind of temporary file and with whether the history
// file was there before.
struct FailedRunCase {
    const char* name;
    Failure failure;
    bool unnamedTemporaryFiles;  // false: the file system has none (named ones are used)
    bool targetExists;
};
void PrintTo(const FailedRunCase& test, std::ostream* out) {
    *out << test.name;
}

class FailedRun : public testing::TestWithParam<FailedRunCase> {};

TEST_P(FailedRun, LeavesTheHistoryFileAsItWas) {
    const FailedRunCase& test = GetParam();
    TemporaryFolder folder;
    // Enough records that some reach the temporary file before the failure.
    const fs::path good = folder.write("good.tsk", manyLines(30000));
    // Used by the two read error cases. It is written in the missing input case as well, so the
    // folder starts out the same in all of them.
    const fs::path failing = folder.write("failing.tsk", "H2O\nNaCl\nH2SO4\n");
    const fs::path history =
        test.targetExists ? writeOldHistory(folder, "history.txt") : folder.path("history.txt");
    const FileState before = test.targetExists ? stateOf(history) : FileState{};
    // Counted after the test's own files are in place, so a difference after the run comes from
    // the program.
    const std::size_t entriesBefore = folder.entryCount();

    CliSetup setup;
    std::vector<std::pair<std::string, std::string>> faults;
    // Nothing is set for the other cases, so there the file system's own abilities decide.
    if (!test.unnamedTemporaryFiles) faults.emplace_back("QUORVANE_FAULT_NO_TMPFILE", "1");
    std::string expectedReason = "Input/output error";
    // Each case puts the input that fails last, because the expected message below takes its path
    // from arguments.back(). A new case has to keep that order.
    switch (test.failure) {
        case Failure::MissingSecondInput:
            setup.arguments = {"-o", history, good, folder.path("missing.tsk")};
            expectedReason = "No such file or directory";
            break;
        case Failure::ReadErrorAtStart:
            setup.arguments = {"-o", history, good, failing};
            faults.emplace_back("QUORVANE_FAULT_EIO_FILE", failing.string());
            break;
        case Failure::ReadErrorAfterSomeLines:
            setup.arguments = {"-o", history, good, failing};
            faults.emplace_back("QUORVANE_FAULT_EIO_FILE", failing.string());
            // The first two lines of failing.tsk, "H2O" and "NaCl" with their line ends, are 4 + 5
            // = 9 bytes, so "H2SO4" is still unread when the error comes.
            faults.emplace_back("QUORVANE_FAULT_EIO_AFTER", "9");
            break;
    }
    setup.environment = preload(faults);
    const CliRun run = runCli(setup);

    EXPECT_EQ(run.exitCode, 1);
    // With -o the records do not go to standard output, not even when the history file cannot be
    // completed.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvane-cli: " + setup.arguments.back() + ": " + expectedReason + "\n");
    if (test.targetExists) {
        EXPECT_EQ(stateOf(history), before);
    } else {
        EXPECT_FALSE(fs::exists(history));
    }
    EXPECT_EQ(folder.entryCount(), entriesBefore) << "no temporary file is left";
}

// A selection, not every combination, but each kind of failure is run both with and without
// unnamed temporary files. The row names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRun,
    testing::Values(
        FailedRunCase{"MissingInput", Failure::MissingSecondInput, true, true},
        FailedRunCase{"MissingInputNamedTemporary", Failure::MissingSecondInput, false, true},
        FailedRunCase{"MissingInputNewFile", Failure::MissingSecondInput, true, false},
        FailedRunCase{"ReadErrorAtStart", Failure::ReadErrorAtStart, true, true},
        FailedRunCase{"ReadErrorAtStartNamedTemporary", Failure::ReadErrorAtStart, false, true},
        FailedRunCase{"ReadErrorAfterSomeLines", Failure::ReadErrorAfterSomeLines, true, true},
        FailedRunCase{"ReadErrorAfterSomeLinesNewFile", Failure::ReadErrorAfterSomeLines, false,
                      false}),
    [](const testing::TestParamInfo<FailedRunCase>& info) { return info.param.name; });

// Standard output is not held back: the lines before a failure are still printed.
TEST(FailedRunWithoutOutputFile, PrintsTheLinesBeforeTheFailure) {
    TemporaryFolder folder;
    const fs::path failing = folder.write("failing.tsk", "H2O\nNaCl\n");
    CliSetup setup;
    setup.arguments = {folder.write("good.tsk", "H2O\n"), failing};
    // The error comes at the first read of failing.tsk, so none of its lines shows in the output,
    // while the record of good.tsk does.
    setup.environment = preload({{"QUORVANE_FAULT_EIO_FILE", failing.string()}});
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "H2O = 18.01528\n");
    EXPECT_EQ(run.err, "quorvane-cli: " + failing.string() + ": Input/output error\n");
}

// --- A successful run into a regular file ----------------------------------------

enum class Target { ExistingFile, LinkToFile, LinkToLink, DanglingLink, NewFile };

struct ReplacedFileCase {
    const char* name;
    Target target;
    bool unnamedTemporaryFiles;
};
void PrintTo(const ReplacedFileCase& test, std::ostream* out) {
    *out << test.name;
}

class ReplacedFile : public testing::TestWithParam<ReplacedFileCase> {};

TEST_P(ReplacedFile, GetsTheRecordsAndKeepsModeOwnerAndLinks) {
    const ReplacedFileCase& test = GetParam();
    TemporaryFolder folder;
    // Where the bytes must end up, whichever path -o is given. The two paths differ in the link
    // cases alone.
    const fs::path real = folder.path("real.txt");
    fs::path named = real;  // what -o is given
    switch (test.target) {
        case Target::ExistingFile:
            writeOldHistory(folder, "real.txt");
            break;
        case Target::LinkToFile:
            writeOldHistory(folder, "real.txt");
            named = folder.path("link.txt");
            // A relative link target counts from the folder of the link, not from the program's
            // working directory, so the program has to resolve it that way.
            fs::create_symlink("real.txt", named);
            break;
        case Target::LinkToLink:
            writeOldHistory(folder, "real.txt");
            fs::create_symlink("real.txt", folder.path("inner.txt"));
            named = folder.path("link.txt");
            // The outer link is absolute and the inner one relative, so one run has to follow both
            // kinds in a chain.
            fs::create_symlink(folder.path("inner.txt"), named);
            break;
        case Target::DanglingLink:
            named = folder.path("link.txt");
            // real.txt is not there yet. The run has to create it where the link points, rather
            // than put a file in place of the link.
            fs::create_symlink("real.txt", named);
            break;
        case Target::NewFile:
            break;
    }
    // Has to be asked before the run. exists follows links, so it is false for DanglingLink as
    // well as for NewFile.
    const bool existed = fs::exists(real);
    const FileState before = existed ? stateOf(real) : FileState{};
    // Where real.txt is missing, the run adds it. DanglingLink starts with the link alone and must
    // end with 1 + 1 = 2 entries, NewFile with 0 + 1 = 1.
    const std::size_t entriesBefore = folder.entryCount() + (existed ? 0 : 1);

    CliSetup setup;
    setup.arguments = {"-o", named, "-e", "H2O", "-e", "NaCl"};
    if (!test.unnamedTemporaryFiles)
        setup.environment = preload({{"QUORVANE_FAULT_NO_TMPFILE", "1"}});
    const CliRun run = runCli(setup);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const FileState after = stateOf(real);
    // Records in a history file end in CR LF, while those on standard output end in LF.
    EXPECT_EQ(after.bytes, "H2O = 18.01528\r\nNaCl = 58.44247\r\n");
    if (existed) {
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
    } else {
        // The umask can be read only by setting it, so the second call puts the old value straight
        // back. With a mask of 022 the new file must have mode 0644, as if it had been created
        // directly.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(after.mode, 0666 & ~mask);
        // The group is not compared, because a new file may take it from the folder instead of the
        // process.
        EXPECT_EQ(after.owner, ::geteuid());
    }
    if (named != real) {
        EXPECT_TRUE(fs::is_symlink(named)) << "the link stays a link";
    }
    EXPECT_EQ(folder.entryCount(), entriesBefore) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedFile,
    testing::Values(ReplacedFileCase{"ExistingFile", Target::ExistingFile, true},
                    ReplacedFileCase{"ExistingFileNamedTemporary", Target::ExistingFile, false},
                    ReplacedFileCase{"LinkToFile", Target::LinkToFile, true},
                    ReplacedFileCase{"LinkToFileNamedTemporary", Target::LinkToFile, false},
                    ReplacedFileCase{"LinkToLink", Target::LinkToLink, true},
                    ReplacedFileCase{"DanglingLink", Target::DanglingLink, true},
                    ReplacedFileCase{"NewFile", Target::NewFile, true},
                    ReplacedFileCase{"NewFileNamedTemporary", Target::NewFile, false}),
    [](const testing::TestParamInfo<ReplacedFileCase>& info) { return info.param.name; });

// --- Targets that are not regular files --------------------------------------------

std::string readAvailable(int fd) {
    // Reads until the other end is closed, or until a non-blocking descriptor has nothing more to
    // give. On a blocking descriptor it waits for the writer to close. A read error also ends the
    // loop, and what came before it is returned.
    std::string bytes;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(count));
    return bytes;
}

struct InPlaceCase {
    const char* name;
    bool inputFails;
};
void PrintTo(const InPlaceCase& test, std::ostream* out) {
    *out << test.name;
}

class FifoTarget : public testing::TestWithParam<InPlaceCase> {};

// The reader is already there, so the program's open does not wait; what it
// wrote can be read once it has ended.
TEST_P(FifoTarget, IsWrittenInPlaceOnlyWhenEveryInputWasRead) {
    TemporaryFolder folder;
    const fs::path fifo = folder.path("history.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // O_NONBLOCK lets this open return although there is no writer yet, and keeps the later reads
    // from waiting.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The two records are 16 + 17 = 33 bytes. They fit in the pipe's buffer, so the program can
    // finish writing while nobody reads.
    std::vector<std::string> arguments = {"-o", fifo, folder.write("good.tsk", "H2O\nNaCl\n")};
    if (GetParam().inputFails) arguments.push_back(folder.path("missing.tsk"));

    const CliRun run = runCli(arguments);
    // Read before the descriptor is closed: once no process has a FIFO open, the bytes still in it
    // are lost.
    const std::string received = readAvailable(reader);
    ::close(reader);

    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO stays a FIFO";
    if (GetParam().inputFails) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(received, "") << "nothing is written after a failure";
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(received, "H2O = 18.01528\r\nNaCl = 58.44247\r\n");
    }
    // The FIFO and good.tsk. A temporary file, or a missing.tsk made by mistake, would be a third
    // entry.
    EXPECT_EQ(folder.entryCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FifoTarget,
                         testing::Values(InPlaceCase{"AllInputsRead", false},
                                         InPlaceCase{"InputFails", true}),
                         [](const testing::TestParamInfo<InPlaceCase>& info) {
                             return info.param.name;
                         });

TEST(SocketTarget, IsConnectedToAndWritten) {
    TemporaryFolder folder;
    const fs::path socketPath = folder.path("history.sock");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array. The size must be strictly less, because strcpy also copies
    // the closing NUL.
    ASSERT_LT(socketPath.native().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // The socket must be listening before the program starts. The connection then waits in the
    // queue, so the program can connect, write its 16 bytes and end before accept is called below.
    ASSERT_EQ(::listen(listener, 1), 0);

    const CliRun run = runCli({"-o", socketPath, "-e", "H2O"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const int connection = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    // This descriptor blocks, but the read comes to an end because the program has exited and its
    // side is closed.
    EXPECT_EQ(readAvailable(connection), "H2O = 18.01528\r\n");
    ::close(connection);
    ::close(listener);
    EXPECT_TRUE(fs::is_socket(socketPath));
}

// A memory device and how the run on it must end. An empty err means that nothing is printed to
// standard error.
struct DeviceCase {
    const char* name;
    unsigned minor;  // of the memory devices: 3 null, 7 full
    int exitCode;
    std::string err;  // after "quorvane-cli: PATH: "
};
void PrintTo(const DeviceCase& test, std::ostream* out) {
    *out << test.name;
}

class DeviceTarget : public testing::TestWithParam<DeviceCase> {};

// A device node of its own in the temporary folder, so that a fault could never
// harm the system's /dev/null. Making one needs root and a folder that allows devices.
TEST_P(DeviceTarget, IsWrittenInPlaceAndStaysADevice) {
    TemporaryFolder folder;
    const fs::path device = folder.path("device");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, GetParam().minor)) != 0) {
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    }
    // On a file system mounted without device support the node can be made but not opened, so
    // making it is not proof enough. The probe opens it for writing, as the program has to.
    const int probe = ::open(device.c_str(), O_WRONLY);
    if (probe < 0) GTEST_SKIP() << "devices cannot be opened here: " << std::strerror(errno);
    ::close(probe);

    const CliRun run = runCli({"-o", device, "-e", "H2O"});
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.err, GetParam().err.empty()
                           ? ""
                           : "quorvane-cli: " + device.string() + ": " + GetParam().err + "\n");
    struct stat info {};
    ASSERT_EQ(::stat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device node stays a device node";
    // Being a character device is not enough: the node must still stand for the same device, major
    // 1 and the minor of this case.
    EXPECT_EQ(info.st_rdev, makedev(1, GetParam().minor));
    EXPECT_EQ(folder.entryCount(), 1u);
}

// Null drops what it is given, so the exit status and the silence are the evidence there. Full can
// be opened but refuses the write, which must be reported under the device's path.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceTarget,
                         testing::Values(DeviceCase{"Null", 3, 0, ""},
                                         DeviceCase{"Full", 7, 1, "No space left on device"}),
                         [](const testing::TestParamInfo<DeviceCase>& info) {
                             return info.param.name;
                         });

// --- Signals -----------------------------------------------------------------------

class StoppedBySignal : public testing::TestWithParam<int> {};

// Where the file system has no unnamed temporary files, the records wait in a
// named one beside the history file; a signal must not leave it behind.
TEST_P(StoppedBySignal, RemovesTheNamedTemporaryFile) {
    TemporaryFolder folder;
    const fs::path history = writeOldHistory(folder, "history.txt");
    const FileState before = stateOf(history);

    QProcess process;
    process.setProgram(QUORVANE_CLI);
    // No input file is given, so the program reads standard input. The test leaves that open,
    // which keeps the program waiting until the signal arrives.
    process.setArguments({"-o", QString::fromStdString(history.string())});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    environment.insert("LD_PRELOAD", QUORVANE_FAULT_PRELOAD);
    // An unnamed temporary file has no entry in the folder, so there would be nothing to wait for
    // and nothing to find left over.
    environment.insert("QUORVANE_FAULT_NO_TMPFILE", "1");
    process.setProcessEnvironment(environment);
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    // The records of the lines typed so far go to the temporary file before the
    // program waits for more input: wait until they are there.
    process.write("H2O\nNaCl\n");
    process.waitForBytesWritten();
    auto temporaryHolding = [&] {
        for (const auto& entry : fs::directory_iterator(folder.path(""))) {
            // The name of the temporary file is not known here, so any other entry counts. It must
            // have content, because a file that was only just created does not yet hold the
            // records.
            if (entry.path() != history && entry.file_size() > 0) return true;
        }
        return false;
    };
    // Looks every 50 ms and gives up after 600 rounds, about 30 seconds. The check is repeated
    // after the loop, since the loop also ends when time runs out.
    for (int wait = 0; wait < 600 && !temporaryHolding(); ++wait) QThread::msleep(50);
    ASSERT_TRUE(temporaryHolding()) << "the records were never written";

    ::kill(pid_t(process.processId()), GetParam());
    ASSERT_TRUE(process.waitForFinished(60000));
    // QProcess reports CrashExit when a signal ended the process, and on Unix exitCode is then the
    // signal's number, 15 for SIGTERM. A program that cleaned up and then exited normally would
    // fail here.
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by the signal";
    EXPECT_EQ(process.exitCode(), GetParam());
    EXPECT_EQ(stateOf(history), before);
    EXPECT_EQ(folder.entryCount(), 1u) << "the temporary file is removed";
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
