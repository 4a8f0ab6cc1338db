// The window program's start-up, run as a process without a display: `--help`
// and `--version` answer at once, other arguments are refused before any
// window is made, and a window that cannot open is reported in one line.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <string>
#include <vector>

#include "quorvane/version.h"
#include "support/row_name.h"

namespace {

using quorvane::test_support::RowName;

struct ProgramRun {
    int exitCode = -1;
    bool running = false;  // still running when the wait ended
    std::string out;
    std::string err;
};

struct Display {
    const char* x11 = nullptr;  // DISPLAY, or nullptr for none
    const char* platform = "xcb";
};

ProgramRun run(const std::vector<std::string>& arguments, const Display& display = {},
               int waitMilliseconds = 10000) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (display.x11 != nullptr) {
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.x11));
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(display.platform));
    process.setProcessEnvironment(environment);
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    process.start(QStringLiteral(QUORVANE_PROGRAM), list);
    ProgramRun result;
    if (!process.waitForFinished(waitMilliseconds)) {
        result.running = process.state() == QProcess::Running;
        process.kill();
        process.waitForFinished();
    } else {
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

std::string shown(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += argument + " ";
    return text;
}

// The version, then the licence, the copyright and the disclaimer of any
// warranty, the last two as GNU programs print them.
const std::string kVersion = "quorvane " QUORVANE_VERSION
                             "\nLicense: MIT\n"
                             "Copyright (C) 2026 Quorvane developers\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n";
const std::string kHelpEnd = "\n\nReport bugs to: <https://www.example.org/quorvane/issues>\n";

struct AnswerCase {
    std::vector<std::string> arguments;
    bool help;  // else the version
};

TEST(Startup, HelpAndVersionAreAnsweredWithoutADisplay) {
    const AnswerCase cases[] = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"--version"}, false},
        {{"-v"}, false},
        // Qt's own options, with their values, are passed over.
        {{"-platform", "xcb", "--version"}, false},
        {{"--style", "fusion", "-reverse", "--help"}, true},
        {{"-style=fusion", "--help", "--version"}, true},
    };
    for (const AnswerCase& c : cases) {
        const ProgramRun answer = run(c.arguments);
        EXPECT_EQ(answer.exitCode, 0) << shown(c.arguments) << answer.err;
        EXPECT_EQ(answer.err, "") << shown(c.arguments);
        if (c.help) {
            EXPECT_EQ(answer.out.rfind("Usage: quorvane [OPTION...]\n", 0), 0u)
                << shown(c.arguments) << answer.out;
            for (const char* option : {"-h, --help", "-v, --version", "-platform"}) {
                EXPECT_NE(answer.out.find(option), std::string::npos)
                    << shown(c.arguments) << option;
            }
            EXPECT_TRUE(answer.out.ends_with(kHelpEnd)) << shown(c.arguments) << answer.out;
        } else {
            EXPECT_EQ(answer.out, kVersion) << shown(c.arguments);
        }
    }
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* complaint;  // the first of the two lines on standard error
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Refused before the application object exists: no display is needed to say so.
TEST_P(Refusal, IsReportedWithStatus2AndNoDisplay) {
    const RefusalCase& c = GetParam();
    const ProgramRun refused = run(c.arguments);
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_EQ(refused.err, std::string("quorvane: ") + c.complaint +
                               "\nTry 'quorvane --help' for more information.\n");
    EXPECT_EQ(refused.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Refusal,
    ::testing::Values(RefusalCase{"file", {"foo.tsk"}, "extra operand 'foo.tsk'"},
                      RefusalCase{"option", {"--bogus"}, "unrecognized option '--bogus'"},
                      RefusalCase{"after Qt options",
                                  {"-style", "fusion", "-reverse", "-widgetcount", "foo.tsk"},
                                  "extra operand 'foo.tsk'"},
                      RefusalCase{"after dashes", {"--", "-style"}, "extra operand '-style'"},
                      RefusalCase{"value missing",
                                  {"-reverse", "-qwindowtitle"},
                                  "option '-qwindowtitle' requires an argument"},
                      RefusalCase{"an X11 alias", {"-title", "T"}, "unrecognized option '-title'"}),
    RowName<&RefusalCase::name>{});

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    Display display;
    const char* reason;
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// Instead of Qt's abort and its advice to reinstall: one line, status 1.
TEST_P(NoDisplay, IsReportedInOneLineWithStatus1) {
    const NoDisplayCase& c = GetParam();
    const ProgramRun failed = run(c.arguments, c.display);
    EXPECT_EQ(failed.exitCode, 1) << failed.err;
    EXPECT_EQ(failed.err, std::string("quorvane: no display to show the window on (") + c.reason +
                              "; try xvfb-run)\n");
    EXPECT_EQ(failed.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplay,
    ::testing::Values(NoDisplayCase{"none", {}, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      // Every Qt option of the window's is taken, with its value.
                      NoDisplayCase{"none after Qt options",
                                    {"-style",
                                     "fusion",
                                     "-reverse",
                                     "-widgetcount",
                                     "-qwindowtitle",
                                     "T",
                                     "-qwindowgeometry",
                                     "100x20",
                                     "-stylesheet=none.qss",
                                     "--session",
                                     "s",
                                     "-platformtheme",
                                     "none",
                                     "-qwindowicon",
                                     "none.png",
                                     "-plugin",
                                     "none",
                                     "-platformpluginpath",
                                     "/nowhere",
                                     "--"},
                                    {},
                                    "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      // A value that looks like an option is the value all the same.
                      NoDisplayCase{"a title like help",
                                    {"-qwindowtitle", "--help"},
                                    {},
                                    "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      NoDisplayCase{
                          "unreachable", {}, {":7913"}, "could not connect to display :7913"},
                      NoDisplayCase{"named on the command line",
                                    {"-display", ":7914", "-geometry", "10x10"},
                                    {},
                                    "could not connect to display :7914"},
                      NoDisplayCase{"no such plugin",
                                    {"-platform", "bogus"},
                                    {},
                                    "could not find the Qt platform plugin \"bogus\""}),
    RowName<&NoDisplayCase::name>{});

// A value joined to its option by "=", as Qt's command-line parser reads it,
// reaches the application object too, although Qt itself reads it apart.
TEST(Startup, AJoinedPlatformIsTheOneTheWindowOpensOn) {
    const ProgramRun opened = run({"--platform=offscreen"}, {nullptr, "xcb"}, 3000);
    EXPECT_TRUE(opened.running) << opened.exitCode << opened.err;
    EXPECT_EQ(opened.err.find("quorvane:"), std::string::npos) << opened.err;
}

TEST(Startup, TheOffscreenPlatformStillOpensTheWindow) {
    // The window opens and waits for the user: the program is still running.
    const ProgramRun opened = run({"-style", "fusion"}, {nullptr, "offscreen"}, 3000);
    EXPECT_TRUE(opened.running) << opened.exitCode << opened.err;
    EXPECT_EQ(opened.err.find("quorvane:"), std::string::npos) << opened.err;
}

}  // namespace
