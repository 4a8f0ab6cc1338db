// -o FILE replaces a regular file through a temporary file beside it: that must
// work for every name the folder allows, and where /proc is not mounted (a
// chroot, a small container), which the unnamed temporary file needs for its name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "cli_process.h"

namespace {

namespace fs = std::filesystem;

// The record ends in CR LF although t.tsk is written with a bare LF, so comparing whole contents
// checks the line ending too.
const std::string kRecord = "H2O = 18.01528\r\n";
// Chosen to differ from what a new file would usually get: 0644 from an ordinary create under
// umask 022, 0600 from mkstemp. Finding 0640 after a run therefore shows that the old file's mode
// was carried over.
constexpr mode_t kOldMode = 0640;

// stat() follows symbolic links, so a link gives its target's mode. The mask drops the file type
// bits and keeps permissions, setuid, setgid and sticky. When stat() fails, the zeroed struct
// makes the result 0 and the failure is already recorded.
mode_t modeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

// How the file system makes temporary files: unnamed where it can, or named.
enum class Temporaries { Unnamed, Named };

// The shim is preloaded in every case, even when no fault is asked for; only the two variables
// differ. Unnamed without noProc thus gives LD_PRELOAD alone and leaves the choice to the file
// system.
std::vector<std::pair<std::string, std::string>> faults(Temporaries temporaries, bool noProc) {
    std::vector<std::pair<std::string, std::string>> environment;
    if (temporaries == Temporaries::Named)
        environment.emplace_back("QUORVANE_FAULT_NO_TMPFILE", "1");
    if (noProc) environment.emplace_back("QUORVANE_FAULT_NO_PROC", "1");
    environment.emplace_back("LD_PRELOAD", QUORVANE_FAULT_PRELOAD);
    return environment;
}

// --- Names up to the longest a folder allows (255 bytes) ------------------------

std::string accented(std::size_t bytes) {
    std::string name;
    while (name.size() + 2 <= bytes) name += "\xC3\xA9";
    // The rest is 0 or 1 byte. For 255 the loop stops at 127 characters, 254 bytes, and one x
    // fills the last byte, so the length is exact and no character is cut in half.
    return name + std::string(bytes - name.size(), 'x');
}

// `name` becomes part of the test's name, so it may hold only letters and digits; `fileName` is
// what the folder gets. With `exists` an old file is there first and its mode must survive.
struct LongNameCase {
    std::string name;
    std::string fileName;
    bool exists;
};
void PrintTo(const LongNameCase& test, std::ostream* out) {
    *out << test.name;
}

class OutputFileWithALongName
    : public testing::TestWithParam<std::tuple<LongNameCase, Temporaries>> {};

TEST_P(OutputFileWithALongName, IsWrittenAndLeavesNoTemporaryFile) {
    const auto& [test, temporaries] = GetParam();
    TemporaryFolder folder;
    const fs::path task = folder.write("t.tsk", "H2O\n");
    const fs::path history = folder.path(test.fileName);
    // The mode is set by chmod after the write, because the mode at creation depends on the umask
    // of whoever runs the tests.
    if (test.exists) {
        folder.write(test.fileName, "OLD\r\n");
        ASSERT_EQ(::chmod(history.c_str(), kOldMode), 0);
    }
    CliSetup setup;
    setup.arguments = {"-o", history.string(), task.string()};
    setup.environment = faults(temporaries, false);
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TemporaryFolder::read(history), kRecord);
    if (test.exists) {
        EXPECT_EQ(modeOf(history), kOldMode);
    }
    // The two entries are t.tsk and the history file, whether or not the latter existed before; a
    // leftover temporary file would make three.
    EXPECT_EQ(folder.entryCount(), 2u) << "no temporary file is left";
}

// Five names times two kinds of temporary file make ten tests. A name of 247 bytes leaves room for
// 8 more, 251 for 4 and 255 for none, so a temporary name made by lengthening the file's own
// cannot fit in the last cases.
INSTANTIATE_TEST_SUITE_P(
    Names, OutputFileWithALongName,
    testing::Combine(testing::Values(LongNameCase{"Of247Bytes", std::string(247, 'h'), true},
                                     LongNameCase{"Of251BytesNew", std::string(251, 'h'), false},
                                     LongNameCase{"Of255Bytes", std::string(255, 'h'), true},
                                     LongNameCase{"Of255BytesNew", std::string(255, 'h'), false},
                                     LongNameCase{"Of255BytesOfTwoByteCharacters", accented(255),
                                                  true}),
                     testing::Values(Temporaries::Unnamed, Temporaries::Named)),
    [](const auto& info) {
        return std::get<0>(info.param).name +
               (std::get<1>(info.param) == Temporaries::Unnamed ? "Unnamed" : "Named");
    });

// --- Without /proc ---------------------------------------------------------------

enum class Target { ExistingFile, NewFile, LinkToFile };

struct NoProcCase {
    const char* name;
    Target target;
};
void PrintTo(const NoProcCase& test, std::ostream* out) {
    *out << test.name;
}

class OutputFileWithoutProc : public testing::TestWithParam<std::tuple<NoProcCase, Temporaries>> {};

// Every path into /proc is missing for the program (the fault shim), as it is
// where /proc is not mounted; this runs for every user, everywhere.
TEST_P(OutputFileWithoutProc, IsReplacedAsWithIt) {
    const auto& [test, temporaries] = GetParam();
    TemporaryFolder folder;
    const fs::path task = folder.write("t.tsk", "H2O\n");
    // `real` is the file that holds the data and `named` is what -o is given; they differ only in
    // the link case.
    const fs::path real = folder.path("history.txt");
    fs::path named = real;
    if (test.target != Target::NewFile) {
        folder.write("history.txt", "OLD\r\n");
        ASSERT_EQ(::chmod(real.c_str(), kOldMode), 0);
    }
    if (test.target == Target::LinkToFile) {
        named = folder.path("link.txt");
        // The target is relative, so it is resolved from the link's own folder.
        fs::create_symlink("history.txt", named);
    }
    // The new file is counted in advance, the comparison adding 1 as a bool. The expected counts
    // are 2 for an existing file, 1 + 1 for a new one and 3 with the link.
    const std::size_t entriesBefore = folder.entryCount() + (test.target == Target::NewFile);
    CliSetup setup;
    setup.arguments = {"-o", named.string(), task.string()};
    setup.environment = faults(temporaries, true);
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TemporaryFolder::read(real), kRecord);
    if (test.target != Target::NewFile) {
        EXPECT_EQ(modeOf(real), kOldMode);
    }
    if (test.target == Target::LinkToFile) {
        // is_symlink() looks at the name itself: renaming a temporary file onto the link would
        // leave a regular file here and the old text in the target.
        EXPECT_TRUE(fs::is_symlink(named));
    }
    EXPECT_EQ(folder.entryCount(), entriesBefore) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OutputFileWithoutProc,
    testing::Combine(testing::Values(NoProcCase{"ExistingFile", Target::ExistingFile},
                                     NoProcCase{"NewFile", Target::NewFile},
                                     NoProcCase{"LinkToFile", Target::LinkToFile}),
                     testing::Values(Temporaries::Unnamed, Temporaries::Named)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Temporaries::Unnamed ? "Unnamed" : "Named");
    });

TEST(OutputFileWithoutProcFailedRun, LeavesTheFileAsItWas) {
    TemporaryFolder folder;
    const fs::path history = folder.write("history.txt", "OLD\r\n");
    CliSetup setup;
    // The first task file is good and the second does not exist, so the run fails although it had
    // something to calculate.
    setup.arguments = {"-o", history.string(), folder.write("t.tsk", "H2O\n").string(),
                       folder.path("missing.tsk").string()};
    setup.environment = faults(Temporaries::Unnamed, true);
    const CliRun run = runCli(setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(TemporaryFolder::read(history), "OLD\r\n");
    EXPECT_EQ(folder.entryCount(), 2u);
}

// The real thing where the machine allows it: a mount namespace of its own (in
// a user namespace, so no privilege is needed) with an empty file system over
// /proc. Machines that allow no namespaces (some containers) skip this; the
// shim above covers them.
TEST(OutputFileWithoutProcMounted, IsReplacedAndStandardOutputIsWrittenThrough) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' own runtime reads /proc; the shim above covers this build";
#endif
    TemporaryFolder folder;
    folder.write("t.tsk", "H2O\n");
    folder.write("history.txt", "OLD\r\n");
    // The last `sh` becomes $0 of the inner shell, so whatever is appended arrives as "$@" and is
    // run by exec, but only if the mount succeeded.
    const std::string hideProc =
        "unshare --user --map-root-user --mount sh -c "
        "'mount -t tmpfs none /proc && exec \"$@\"' sh ";
    // A trial run with the same prefix: a missing unshare, a refused namespace or a failed mount
    // all end in a skip, not in a failure of the program under test.
    if (runShell(hideProc + "test ! -e /proc/self", folder.path("")).exitCode != 0) {
        GTEST_SKIP() << "no user and mount namespaces here to unmount /proc in";
    }
    // The second run shares log.txt with the echo before it. Replacing the file instead of writing
    // through the descriptor would lose the header.
    const CliRun run = runShell(hideProc +
                                    "sh -c '\"$CLI\" -o history.txt t.tsk && "
                                    "{ echo header; \"$CLI\" -o /dev/stdout t.tsk; } > log.txt'",
                                folder.path(""));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TemporaryFolder::read(folder.path("history.txt")), kRecord);
    EXPECT_EQ(TemporaryFolder::read(folder.path("log.txt")), "header\n" + kRecord);
    EXPECT_EQ(folder.entryCount(), 3u);
}

}  // namespace
