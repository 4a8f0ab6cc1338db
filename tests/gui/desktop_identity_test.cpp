// The names by which the desktop links the window to its launcher, and the
// arguments the window program refuses once Qt has taken its own.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include "app/program_identity.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

const QString kDesktopEntry =
    QStringLiteral(QUORVANE_SOURCE_DATA_DIR "/io.github.quorvane.Quorvane.desktop");

// The value of `key` in the desktop entry's main group.
QString desktopEntryValue(const QString& key) {
    // Failures come back as text in angle brackets, so a failed comparison prints the reason. The
    // "=" belongs to the match: "Name" must not find a line such as "Name[de]=".
    QFile file(kDesktopEntry);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringLiteral("<unreadable>");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
    }
    return QStringLiteral("<missing>");
}

// Waits at most ten seconds and returns the trimmed standard output. A tool that cannot start or
// prints nothing gives an empty string, so callers have to check for that themselves.
QString run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST(DesktopIdentity, NamesTheDesktopEntryAndTheSettingsOwner) {
    setProgramIdentity();
    // completeBaseName() drops only the last suffix and leaves "io.github.quorvane.Quorvane";
    // baseName() would stop at the first dot and give "io".
    EXPECT_EQ(QFileInfo(kDesktopEntry).completeBaseName(), QGuiApplication::desktopFileName());
    EXPECT_EQ(QCoreApplication::organizationName(), "Quorvane");
    EXPECT_EQ(QCoreApplication::organizationDomain(), "example.org");
    EXPECT_EQ(QCoreApplication::applicationName(), "Quorvane");
    // A QSettings without arguments builds its path from the organization and application names,
    // so it has to be created after setProgramIdentity().
    const QSettings settings;
    EXPECT_TRUE(settings.fileName().endsWith(QStringLiteral("/Quorvane/Quorvane.conf")))
        << settings.fileName().toStdString();
}

TEST(DesktopIdentity, TheWindowsClassIsTheLaunchersStartupWmClass) {
    for (const char* tool : {"xdotool", "xprop"}) {
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            << tool << " is missing (Debian packages xdotool and x11-utils; scripts/deps.sh "
            << "installs them)";
    }
    const QString startupClass = desktopEntryValue(QStringLiteral("StartupWMClass"));
    EXPECT_EQ(startupClass, "Quorvane");

    // The program runs as a process of its own, because the class is read from its real window
    // through the window system.
    QProcess program;
    program.start(QStringLiteral(QUORVANE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    // With --sync the search waits until a visible window of this process exists, and the limit in
    // run() bounds that wait. Without a window the output is empty, and split() still returns one
    // empty string, so constFirst() is valid.
    const QString found =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--pid"), QString::number(program.processId())});
    const QString windowId = found.split(QLatin1Char('\n')).constFirst();
    const QString wmClass =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("WM_CLASS")});
    // Both tools need the window alive, so the program is ended only after they have answered, and
    // before the checks that can leave the test early.
    program.kill();
    program.waitForFinished();
    ASSERT_FALSE(windowId.isEmpty());
    // WM_CLASS(STRING) = "instance", "class"
    const QRegularExpressionMatch names =
        QRegularExpression(QStringLiteral("= \"([^\"]*)\", \"([^\"]*)\"")).match(wmClass);
    ASSERT_TRUE(names.hasMatch()) << wmClass.toStdString();
    EXPECT_EQ(names.captured(1), "quorvane");
    EXPECT_EQ(names.captured(2), startupClass);
}

struct RefusedCase {
    QStringList arguments;
    const char* message;
};

TEST(DesktopIdentity, ArgumentsLeftOverAfterQtsOwnAreRefusedGnuStyle) {
    // Qt takes "-platform xcb" for itself, so "-x" is the first argument left to refuse. After
    // "--" nothing counts as an option any more, which turns "--help" into an extra operand.
    const RefusedCase cases[] = {
        {{QStringLiteral("--bogus")}, "quorvane: unrecognized option '--bogus'\n"},
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-x")},
         "quorvane: unrecognized option '-x'\n"},
        {{QStringLiteral("H2O.tsk")}, "quorvane: extra operand 'H2O.tsk'\n"},
        {{QStringLiteral("--"), QStringLiteral("--help")}, "quorvane: extra operand '--help'\n"},
    };
    for (const RefusedCase& c : cases) {
        QProcess program;
        program.start(QStringLiteral(QUORVANE_PROGRAM), c.arguments);
        // False if the program never started or is still running after ten seconds, as it would be
        // if it opened its window instead of refusing the argument.
        ASSERT_TRUE(program.waitForFinished(10000)) << c.message;
        EXPECT_EQ(program.exitCode(), 2) << c.message;
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // Only the end is compared, since libraries may write warnings of their own to standard
        // error first.
        EXPECT_TRUE(err.endsWith(QString::fromLatin1(c.message) +
                                 QStringLiteral("Try 'quorvane --help' for more information.\n")))
            << err.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty()) << c.message;
    }
}

}  // namespace
}  // namespace quorvane::testing
