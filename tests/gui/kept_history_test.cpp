// File > Keep History: the history outlives the window. Each test keeps its
// history and its settings in folders of its own, and "restarts" by closing the
// window and opening a new one as the program does.
#include <signal.h>

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "main_window/kept_history.h"
#include "main_window_fixture.h"
#include "support/row_name.h"
#include "window_common/stored_settings.h"

namespace quorvane::testing {
namespace {

// As text, so that a difference shows as text.
std::string readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void writeFile(const QString& path, const std::string& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

// `count` history lines "N+0 = N", numbered from `first`.
std::string numberedLines(int first, int count) {
    std::string lines;
    for (int i = first; i < first + count; ++i) {
        lines += std::to_string(i) + "+0 = " + std::to_string(i) + "\r\n";
    }
    return lines;
}

class KeptHistoryTest : public MainWindowTest {
  public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           folder.filePath(QStringLiteral("config")));
        restart();
    }

    // Closes the window and starts a new one, as the next run of the program does,
    // and waits until the kept history is in its lists.
    void restart() {
        window.reset();
        dialogs.errors.clear();
        engine = std::make_unique<Engine>(u'.');
        window = std::make_unique<Vardelt>(*engine, dialogs, Separators::forDecimal(u'.'));
        window->restoreStoredSettings();
        window->keepHistoryIn(file().toStdString());
        window->showCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->keptHistory()->filling(); }));
        // A report comes from a queued call.
        QCoreApplication::processEvents();
    }

    QString file() const { return folder.filePath(QStringLiteral("state/quorvane/history.txt")); }
    // Waits until the file holds `bytes`.
    bool fileHolds(const std::string& bytes, int milliseconds = 5000) {
        return QTest::qWaitFor([&] { return readFile(file()) == bytes; }, milliseconds);
    }
    QAction& keepHistory() const { return item(QStringLiteral("mnuKeepHistory")); }

    QTemporaryDir folder;
};

TEST_F(KeptHistoryTest, TheItemFollowsTheDesignsFileItemsBehindASeparatorAndIsOn) {
    const QList<QAction*> file = window->menus().mnuFile->actions();
    ASSERT_EQ(file.size(), 8);
    EXPECT_EQ(file[5]->objectName(), "mnuExit");
    EXPECT_TRUE(file[6]->isSeparator());
    EXPECT_EQ(file[7], &keepHistory());
    EXPECT_EQ(keepHistory().text(), "&Keep History");
    EXPECT_TRUE(keepHistory().isCheckable());
    EXPECT_TRUE(keepHistory().isChecked());
    EXPECT_TRUE(keepHistory().isEnabled());
}

TEST_F(KeptHistoryTest, ARestartKeepsBothListsInOrderAndTheDropDown) {
    calculate("h2o");
    calculate("Xo");
    // A result as its number format showed it.
    press(Qt::Key_F, Qt::ControlModifier);
    click(child<QRadioButton>(QStringLiteral("optNumber_0")));
    press(Qt::Key_F, Qt::ControlModifier);
    calculate("NaCl");
    // A pair recorded by the compact window, unformatted.
    press(Qt::Key_F12);
    ShortQV* compact = shownCompactWindow();
    ASSERT_NE(compact, nullptr);
    compact->entry()->setText(QStringLiteral("2+3"));
    QTest::mouseClick(compact->equalsButton(), Qt::LeftButton);
    compact->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    const QStringList kept{"H2O", "Xo", "NaCl", "2+3"};
    ASSERT_EQ(historyEntries(), kept);

    restart();
    EXPECT_EQ(historyEntries(), kept);
    EXPECT_EQ(historyResults(),
              (QStringList{"18.01528", "Xo isn't chemical symbol!", "58.44", "5"}));
    EXPECT_TRUE(dialogs.errors.empty());
    // In the history text format, so that File > Open reads it back.
    EXPECT_EQ(readFile(file()),
              "H2O = 18.01528\r\nXo = Xo isn't chemical symbol!\r\nNaCl = 58.44\r\n2+3 = 5\r\n");
    // Nothing was calculated: the result shows what a fresh start shows.
    EXPECT_EQ(result().text(), "Quorvane");

    // The drop-down holds them and a pick calculates one again.
    entries().showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries().view()->isVisible(); }));
    EXPECT_EQ(entries().view()->model()->rowCount(), 4);
    entries().hidePopup();
    entries().activated(2);
    EXPECT_EQ(entry().text(), "NaCl");
    EXPECT_EQ(result().text(), "58.44247");
    // Up recalls the newest entry first, as before the restart.
    entry().clear();
    entry().setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(entry().text(), "2+3");

    // What comes next follows the kept pairs, and is kept too.
    calculate("O2");
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "Xo", "NaCl", "2+3", "O2"}));
    restart();
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "Xo", "NaCl", "2+3", "O2"}));
}

TEST_F(KeptHistoryTest, TheFileHoldsTheNewestTenThousandPairs) {
    writeFile(file(), numberedLines(1, 10000));
    restart();
    ASSERT_EQ(entries().count(), 10000);
    EXPECT_EQ(entries().itemText(0), "1+0");
    calculate("H2O");
    ASSERT_TRUE(fileHolds(numberedLines(2, 9999) + "H2O = 18.01528\r\n"));
    restart();
    EXPECT_EQ(entries().count(), 10000);
    EXPECT_EQ(entries().itemText(0), "2+0");
    EXPECT_EQ(entries().itemText(9999), "H2O");
}

TEST_F(KeptHistoryTest, ClearListEmptiesTheFileAtOnce) {
    calculate("H2O");
    ASSERT_TRUE(fileHolds("H2O = 18.01528\r\n"));
    calculate("NaCl");  // within the second: not yet written
    item(QStringLiteral("mnuClear")).trigger();
    EXPECT_EQ(readFile(file()), "");
    EXPECT_TRUE(QFile::exists(file()));
    restart();
    EXPECT_EQ(entries().count(), 0);
}

TEST_F(KeptHistoryTest, TurningItOffDeletesTheFileAndTheChoiceIsStored) {
    calculate("H2O");
    ASSERT_TRUE(fileHolds("H2O = 18.01528\r\n"));
    keepHistory().trigger();
    EXPECT_FALSE(keepHistory().isChecked());
    EXPECT_FALSE(QFile::exists(file()));
    calculate("NaCl");
    QTest::qWait(1200);  // longer than a write may wait
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(storedSettings().value(QStringLiteral("history/keep")).toString(), "false");

    restart();
    EXPECT_FALSE(keepHistory().isChecked());
    EXPECT_EQ(entries().count(), 0);
    calculate("O2");

    // On again: the lists as they are are kept at once.
    keepHistory().trigger();
    EXPECT_EQ(readFile(file()), "O2 = 31.9988\r\n");
    restart();
    EXPECT_TRUE(keepHistory().isChecked());
    EXPECT_EQ(historyEntries(), QStringList{"O2"});
}

TEST_F(KeptHistoryTest, WrittenAtMostOnceASecondAndAtTheLatestWhenTheWindowGoes) {
    calculate("H2O");
    // The first request after a quiet second is written at once.
    ASSERT_TRUE(fileHolds("H2O = 18.01528\r\n"));
    QElapsedTimer sinceWrite;
    sinceWrite.start();
    calculate("NaCl");
    QCoreApplication::processEvents();
    const std::string soon = readFile(file());
    if (sinceWrite.elapsed() < 900) {
        EXPECT_EQ(soon, "H2O = 18.01528\r\n");
    }
    ASSERT_TRUE(fileHolds("H2O = 18.01528\r\nNaCl = 58.44247\r\n"));
    EXPECT_GE(sinceWrite.elapsed(), 950);

    calculate("O2");
    window.reset();  // the program ends
    EXPECT_EQ(readFile(file()), "H2O = 18.01528\r\nNaCl = 58.44247\r\nO2 = 31.9988\r\n");
}

struct DamageCase {
    std::string name;
    std::string bytes;  // empty: a folder stands there
    QString problem;
};

class DamagedKeptHistory : public KeptHistoryTest,
                           public ::testing::WithParamInterface<DamageCase> {
  public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           folder.filePath(QStringLiteral("config")));
        QDir().mkpath(folder.filePath(QStringLiteral("state/quorvane")));
    }
    void damage() {
        if (GetParam().bytes.empty()) {
            ASSERT_TRUE(QDir().mkpath(file()));
        } else {
            writeFile(file(), GetParam().bytes);
        }
    }
};

TEST_P(DamagedKeptHistory, IsMovedAsideReportedOnceAndTheHistoryStartsEmpty) {
    damage();
    restart();
    EXPECT_EQ(entries().count(), 0);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, "Keep History");
    EXPECT_TRUE(dialogs.errors[0].text.contains(file())) << dialogs.errors[0].text.toStdString();
    EXPECT_TRUE(dialogs.errors[0].text.contains(GetParam().problem))
        << dialogs.errors[0].text.toStdString();
    EXPECT_TRUE(dialogs.errors[0].text.contains(file() + ".bad"));
    if (!GetParam().bytes.empty()) {
        EXPECT_EQ(readFile(file() + ".bad"), GetParam().bytes);
    }

    // A new one is written beside it, and read without a report.
    calculate("H2O");
    ASSERT_TRUE(fileHolds("H2O = 18.01528\r\n"));
    restart();
    EXPECT_EQ(historyEntries(), QStringList{"H2O"});
    EXPECT_TRUE(dialogs.errors.empty());

    // Damaged again: the earlier one stays, the new one goes to .bad.2.
    window.reset();
    QFile::remove(file());
    damage();
    restart();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].text.contains(file() + ".bad.2"));
    EXPECT_TRUE(QFileInfo::exists(file() + ".bad"));
    EXPECT_TRUE(QFileInfo::exists(file() + ".bad.2"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedKeptHistory,
    ::testing::Values(DamageCase{"NotUtf8", "H2O = 18.01528\r\n5\xA3 = 5\r\n", "not UTF-8"},
                      DamageCase{"LineWithoutSeparator", "H2O = 18.01528\r\nH2O\r\n",
                                 "line 2 has no \" = \""},
                      DamageCase{"AFolder", {}, "not a regular file"}),
    test_support::RowName<&DamageCase::name>{});

// The whole program: Ctrl+Q and SIGTERM end it with the latest pairs written,
// also those of the last second. Like WindowCommands.ExitEndsTheProgramAtOnce,
// each wants a test process of its own (as ctest runs them): in an X server
// without a window manager, a second program started from the same test process
// does not keep the keyboard focus.
struct EndCase {
    std::string name;
    bool signal;
};

class KeptHistoryAtTheEnd : public KeptHistoryTest,
                            public ::testing::WithParamInterface<EndCase> {};

// Runs xdotool with `arguments` and returns what it printed.
QString xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

TEST_P(KeptHistoryAtTheEnd, HasTheLatestPairsWritten) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_STATE_HOME", folder.filePath(QStringLiteral("state")));
    environment.insert("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVANE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    const QString pid = QString::number(program.processId());
    const QString found = xdotool({"search", "--sync", "--onlyvisible", "--pid", pid});
    ASSERT_FALSE(found.isEmpty());
    const QString programWindow = found.split(QLatin1Char('\n')).constFirst();
    xdotool({"windowfocus", "--sync", programWindow});
    auto typeLine = [&](const char* line) {
        xdotool({"type", "--window", programWindow, QString::fromLatin1(line)});
        xdotool({"key", "--window", programWindow, "Return"});
        xdotool({"key", "--window", programWindow, "Escape"});  // Delete: an empty entry
    };
    // The first pair is written at once, the second not before a second has passed,
    // so (on a machine that is not too slow) only the end writes it.
    typeLine("h2o");
    // Another process, which a loaded machine may keep waiting a while.
    ASSERT_TRUE(fileHolds("H2O = 18.01528\r\n", 30000))
        << program.readAllStandardError().toStdString();
    typeLine("nacl");
    QTest::qWait(400);  // for the program to take the keys before the end
    if (GetParam().signal) {
        program.terminate();
    } else {
        xdotool({"key", "--window", programWindow, "ctrl+q"});
    }
    EXPECT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    if (program.state() != QProcess::NotRunning) program.kill();
    EXPECT_EQ(readFile(file()), "H2O = 18.01528\r\nNaCl = 58.44247\r\n");
    window->activateWindow();
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptHistoryAtTheEnd,
                         ::testing::Values(EndCase{"CtrlQ", false}, EndCase{"Sigterm", true}),
                         test_support::RowName<&EndCase::name>{});

}  // namespace
}  // namespace quorvane::testing
