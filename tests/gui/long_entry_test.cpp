// An entry of a megabyte, from a task file or the clipboard: the window lays
// out no more of it than a screen shows, and keeps it whole for the history,
// Save As, the clipboard and the next calculation.
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "main_window/history_lists.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

// More than any screen shows on one line, and no more than the window lays out.
constexpr qsizetype kScreenful = 2048;
constexpr QChar kEllipsis = QChar(0x2026);

// "H2O+H2O+...+1", a megabyte long.
QString longSum() {
    QString text;
    text.reserve(1'000'001);
    while (text.size() < 1'000'000) text += QStringLiteral("H2O+");
    return text + QLatin1Char('1');
}

class LongEntry : public MainWindowTest {
  public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        MainWindowTest::SetUp();
    }
    QByteArray read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Modal commands open their dialog from a queued call.
    void trigger(const char* name) {
        item(QString::fromLatin1(name)).trigger();
        QCoreApplication::processEvents();
        waitForTaskFile();
    }
    // What the entry field lays out, and what the window keeps.
    void expectShownInPart(const QString& whole, const char* where) {
        EXPECT_LE(entry().text().size(), kScreenful + 2) << where;
        EXPECT_TRUE(entry().text().contains(kEllipsis)) << where;
        EXPECT_LE(entry().toolTip().size(), kScreenful + 1) << where;
        EXPECT_TRUE(window->mainEntryText() == whole) << where;
    }

    QTemporaryDir folder;
    const QString sum = longSum();
};

TEST_F(LongEntry, FromATaskFileIsShownInPartAndKeptWholeByTheHistoryAndSaveAs) {
    const QString task = folder.filePath(QStringLiteral("long.tsk"));
    QFile file(task);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("NaCl\r\n" + sum.toLatin1() + "\r\n");
    file.close();
    dialogs.fileToChoose = task;
    trigger("mnuOpen");
    ASSERT_EQ(window->historyLists().count(), 2);
    const QString lastResult = historyResults().at(1);
    EXPECT_EQ(lastResult, lastResult.trimmed());
    EXPECT_FALSE(lastResult.isEmpty());

    // The entry shows the end of the line, where its caret is.
    expectShownInPart(sum, "after the run");
    EXPECT_TRUE(entry().text().endsWith(QStringLiteral("H2O+1")));
    EXPECT_EQ(entry().text().front(), kEllipsis);
    // The drop-down's item shows the line's beginning.
    const QString item = entries().itemText(1);
    EXPECT_LE(item.size(), kScreenful + 1);
    EXPECT_TRUE(item.startsWith(QStringLiteral("H2O+H2O+")));
    EXPECT_EQ(item.back(), kEllipsis);

    const QString saved = folder.filePath(QStringLiteral("history.txt"));
    dialogs.fileToChoose = saved;
    trigger("mnuSave");
    EXPECT_TRUE(read(saved) ==
                "NaCl = 58.44247\r\n" + sum.toLatin1() + " = " + lastResult.toLatin1() + "\r\n");

    // Picked from the drop-down, the whole entry is calculated again. (A slow
    // run's progress dialog may have taken the keyboard: no window manager
    // gives it back here.)
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    entry().setFocus();
    entry().clear();
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    entries().view()->setCurrentIndex(entries().model()->index(1, 0));
    press(Qt::Key_Return);
    expectShownInPart(sum, "picked");
    EXPECT_EQ(result().text(), lastResult);
    EXPECT_EQ(window->historyLists().count(), 2);
}

TEST_F(LongEntry, PastedIsEditedCopiedAndRecalledWhole) {
    QGuiApplication::clipboard()->setText(sum);
    press(Qt::Key_V, Qt::ControlModifier);
    expectShownInPart(sum, "pasted");

    // Typed at its start and at its end.
    press(Qt::Key_Home);
    type(QStringLiteral("2*("));
    press(Qt::Key_End);
    type(QStringLiteral(")"));
    const QString twice = QStringLiteral("2*(") + sum + QLatin1Char(')');
    expectShownInPart(twice, "typed");
    press(Qt::Key_Return);
    ASSERT_EQ(window->historyLists().pairs().size(), 1u);
    EXPECT_TRUE(window->historyLists().pairs()[0].entry == twice.toStdU16String());

    // Select All and Copy give the clipboard the whole entry.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == twice);

    // Cut with nothing selected takes the whole entry; Up brings it back.
    press(Qt::Key_End);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(entry().text(), QString());
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == twice);
    press(Qt::Key_Up);
    expectShownInPart(twice, "recalled");

    // The bracket key puts brackets round all of it.
    click(key(18));
    expectShownInPart(QLatin1Char('(') + twice + QLatin1Char(')'), "bracketed");
}

}  // namespace
}  // namespace quorvane::testing
