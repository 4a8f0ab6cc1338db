// `quorvane --help` and `--version` answer on standard output and exit at once,
// with no display to open a window on.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <string>
#include <vector>

#include "quorvane/version.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Without DISPLAY and WAYLAND_DISPLAY, and with the X11 platform asked for,
// a program that opened a window would fail.
ProgramRun runWithoutDisplay(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVANE_PROGRAM), arguments);
    ProgramRun run;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

const std::string kVersion = "quorvane " QUORVANE_VERSION "\nLicense: MIT\n";

struct AnswerCase {
    std::vector<const char*> arguments;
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
        QStringList arguments;
        std::string shown;
        for (const char* argument : c.arguments) {
            arguments << QString::fromLatin1(argument);
            shown += std::string(argument) + " ";
        }
        const ProgramRun run = runWithoutDisplay(arguments);
        EXPECT_EQ(run.exitCode, 0) << shown << run.err;
        EXPECT_EQ(run.err, "") << shown;
        if (c.help) {
            EXPECT_EQ(run.out.rfind("Usage: quorvane [OPTION...]\n", 0), 0u) << shown << run.out;
            for (const char* option : {"-h, --help", "-v, --version", "-platform"}) {
                EXPECT_NE(run.out.find(option), std::string::npos) << shown << option;
            }
        } else {
            EXPECT_EQ(run.out, kVersion) << shown;
        }
    }
}

TEST(Startup, AQtOptionsValueIsNotTakenForHelp) {
    // "-title --help" names the window "--help": the program then wants a
    // display, and without one it fails rather than printing the help.
    const ProgramRun run = runWithoutDisplay({QStringLiteral("-title"), QStringLiteral("--help")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out.find("Usage:"), std::string::npos);
}

}  // namespace
