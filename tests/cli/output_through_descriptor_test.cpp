// -o to a file the program already writes to (/dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N or any other name of it) goes through that
// descriptor, so that what the shell set up (a header before, >> appending) is
// kept; with /proc mounted and without it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "cli_process.h"

namespace {

const std::string kRecord = "H2O = 18.01528\r\n";  // of t.tsk, as -o writes it

struct ThroughDescriptorCase {
    const char* name;
    std::string logBefore;  // log.txt before the script runs
    std::string script;     // `q` runs the program
    std::string logAfter;
    std::string err;
};
void PrintTo(const ThroughDescriptorCase& test, std::ostream* out) {
    *out << test.name;
}

enum class Proc { Mounted, Missing };

class OutputThroughDescriptor
    : public testing::TestWithParam<std::tuple<ThroughDescriptorCase, Proc>> {};

TEST_P(OutputThroughDescriptor, KeepsWhatTheShellSetUp) {
    const auto& [test, proc] = GetParam();
    TemporaryFolder folder;
    folder.write("t.tsk", "H2O\n");
    folder.write("log.txt", test.logBefore);
    std::vector<std::pair<std::string, std::string>> environment;
    if (proc == Proc::Missing) {
        environment = {{"PRELOAD", QUORVANE_FAULT_PRELOAD}, {"QUORVANE_FAULT_NO_PROC", "1"}};
    }
    const CliRun run = runShell("q() { LD_PRELOAD=\"$PRELOAD\" \"$CLI\" \"$@\"; }\n" + test.script,
                                folder.path(""), environment);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, test.err);
    EXPECT_EQ(TemporaryFolder::read(folder.path("log.txt")), test.logAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputThroughDescriptor,
    testing::Combine(
        testing::Values(
            ThroughDescriptorCase{"HeaderAndFooterAroundStandardOutput", "",
                                  "{ echo header; q -o /dev/stdout t.tsk; echo footer; } > log.txt",
                                  "header\n" + kRecord + "footer\n", ""},
            ThroughDescriptorCase{"StandardOutputAppended", "old\n",
                                  "q -o /dev/stdout t.tsk >> log.txt", "old\n" + kRecord, ""},
            ThroughDescriptorCase{"StandardErrorAppended", "old\n",
                                  "q -o /dev/stderr t.tsk 2>> log.txt", "old\n" + kRecord, ""},
            ThroughDescriptorCase{"DescriptorThree", "old\n", "q -o /dev/fd/3 t.tsk 3>> log.txt",
                                  "old\n" + kRecord, ""},
            ThroughDescriptorCase{"ProcSelfFd", "old\n", "q -o /proc/self/fd/1 t.tsk >> log.txt",
                                  "old\n" + kRecord, ""},
            ThroughDescriptorCase{"TheFileByItsOwnName", "old\n", "q -o log.txt t.tsk >> log.txt",
                                  "old\n" + kRecord, ""},
            ThroughDescriptorCase{"ALinkToIt", "old\n",
                                  "ln -s log.txt link.txt && q -o link.txt t.tsk >> log.txt",
                                  "old\n" + kRecord, ""},
            ThroughDescriptorCase{"AHardLinkToIt", "old\n",
                                  "ln log.txt hard.txt && q -o hard.txt t.tsk >> log.txt",
                                  "old\n" + kRecord, ""},
            // Opened for reading and writing at its start: written over in place, not cut.
            ThroughDescriptorCase{"ReadWriteAtTheStart", "0123456789ABCDEFtail\n",
                                  "q -o /dev/stdout t.tsk 1<> log.txt", kRecord + "tail\n", ""},
            // A failed run writes nothing into it; what the shell writes stays.
            ThroughDescriptorCase{
                "FailedRunWritesNothing", "",
                "{ echo header; q -o /dev/stdout t.tsk missing.tsk; echo \"exit $?\"; } > log.txt",
                "header\nexit 1\n", "quorvane-cli: missing.tsk: No such file or directory\n"},
            // A file the program only reads is replaced by the history file, as before.
            ThroughDescriptorCase{"ReadOnlyDescriptorIsNoTarget", "old\n",
                                  "q -o log.txt t.tsk < log.txt", kRecord, ""},
            ThroughDescriptorCase{"Pipe", "", "q -o /dev/stdout t.tsk | cat > log.txt", kRecord,
                                  ""}),
        testing::Values(Proc::Mounted, Proc::Missing)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Proc::Mounted ? "" : "WithoutProc");
    });

}  // namespace
