/*
 * Drives the window's commands through its menu actions, buttons, mouse clicks and shortcuts, then
 * checks the widgets, the window's size or the messages that the recording dialogs kept. The tests
 * are written on the fixture itself, so window, dialogs and the lookups such as child(), button()
 * and entry() come from there. Commands that finish later, such as a queued About box, a popup
 * menu or a returning window, are given time in the event loop before they are checked. Only the
 * Exit test starts the program as a process of its own, because that command ends the whole
 * program.
 */
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>
#include <functional>

#include "compact_window/short_qv.h"
#include "main_window/about_box.h"
#include "main_window/help_panel.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using WindowCommands = MainWindowTest;

// Usage toggles: the first trigger shows the panel and widens the window, the second undoes both.
// At 15 twips to the pixel, 7350 twips make the 490 pixels expected. The focus must stay in the
// entry, so that typing goes on there while the help is shown.
TEST_F(WindowCommands, UsageShowsTheHelpPanelWideAndHidesItNarrow) {
    QWidget& help = child(QStringLiteral("frmHelp"));
    window->menus().mnuUsage->trigger();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(outerWidth(), 490);  // 7350 twips
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    window->menus().mnuUsage->trigger();
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(outerWidth(), 258);

    // Shown once more, so that the panel's own button is seen to close it just as the menu does.
    window->menus().mnuUsage->trigger();
    click(button("cmdHelp"));
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(outerWidth(), 258);
}

// Wide is a state that is set, not a count of requests: two calls for wide (490) are undone by a
// single close of the help (258).
TEST_F(WindowCommands, TheWidthSetterKeepsTheHeightAndTheLastCallWins) {
    const int height = window->frameGeometry().height();
    window->setWide(true);
    window->menus().mnuUsage->trigger();  // the help panel over a wide window
    EXPECT_EQ(outerWidth(), 490);
    click(button("cmdHelp"));
    EXPECT_EQ(outerWidth(), 258);  // closing the help narrows, whatever else is shown
    EXPECT_EQ(window->frameGeometry().height(), height);
}

TEST_F(WindowCommands, TheHelpPanelHoldsTheUsageNotesLineByLine) {
    const QString text = child<QPlainTextEdit>(QStringLiteral("txtHelp")).toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The text ends with a line break, so splitting it gives one more, empty piece after the 26
    // lines: lines[26].
    ASSERT_EQ(lines.size(), 27);  // 26 lines, each ended
    EXPECT_EQ(lines[0],
              "Quorvane translates the chemical formulae into mathematical text, and "
              "replaces the ");
    EXPECT_EQ(lines[5], "H2SO4  becomes  H*2+S+O*4  i.e. 1.00794*2+32.066+15.9994*4");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[24], "Quorvane v. 1.6 for Win95/98/NT");
    EXPECT_FALSE(lines[25].isEmpty());
    EXPECT_EQ(lines[26], "");
    EXPECT_TRUE(
        HelpPanel::helpText().endsWith(QStringLiteral("sign (=).\r\n\r\n\r\n"
                                                      "Quorvane v. 1.6 for Win95/98/NT\r\n") +
                                       lines[25] + QStringLiteral("\r\n")));
    EXPECT_EQ(child(QStringLiteral("frmHelp")).toolTip(), "L-90; T-30");
}

TEST_F(WindowCommands, AboutOpensItsBoxFromAQueuedCall) {
    const QStringList expectedLines = {"Quorvane 1.6", ""};
    struct Way {
        const char* how;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"menu", [this] { window->menus().mnuAbout->trigger(); }},
        {"logo", [this] { click(child(QStringLiteral("imgBelko"))); }},
    };
    for (const Way& way : ways) {
        dialogs.information.clear();
        way.run();
        // The command has returned before the box opens.
        EXPECT_TRUE(dialogs.information.empty()) << way.how;
        // Running the event loop is what lets the queued call open the box.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        ASSERT_EQ(dialogs.information.size(), 1u) << way.how;
        const RecordingDialogs::Message& box = dialogs.information.front();
        EXPECT_EQ(box.title, " Belko.  -  Quorvane") << way.how;
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Quorvane 1.6\r\n\r\n"))) << way.how;
        EXPECT_TRUE(box.text.endsWith(QStringLiteral("\r\n"))) << way.how;
        const QStringList lines = box.text.split(QStringLiteral("\r\n"));
        // Nine line breaks make ten pieces, the last one empty. The size is asserted before
        // lines[6] to lines[8] are read, since an index past the end would stop the test program.
        ASSERT_EQ(lines.size(), 10) << way.how;
        EXPECT_EQ(lines[6], "");
        EXPECT_TRUE(lines[7].startsWith(QStringLiteral("URL: ")));
        EXPECT_TRUE(lines[8].startsWith(QStringLiteral("E-mail: ")));
    }
}

struct RightClickCase {
    const char* where;  // a widget name, or "surface"
    QPoint at;          // in the widget, or in the client area for "surface"
    bool popsUp;
};

TEST_F(WindowCommands, TheInsertMenuPopsUpOnARightClickOverTheSurfaceOrAKeypadKey) {
    const RightClickCase cases[] = {
        {"surface", QPoint(4, 100), true},   // left of the keypad, no widget there
        {"surface", QPoint(230, 55), true},  // right of Delete
        {"cmdNum_7", QPoint(10, 10), true},
        {"cmdNum_18", QPoint(10, 10), true},
        {"cmdEnter", QPoint(10, 10), false},  // not a cmdNum key
        {"txtUnosFormule", QPoint(10, 10), false},
        // The history's drop-down button, beside the entry.
        {"cmbLista", QPoint(233, 10), false},
        {"picRezultat", QPoint(3, 3), false},
        {"lblRezultat", QPoint(10, 8), false},
        {"imgBelko", QPoint(10, 10), false},
        {"cmdCopy", QPoint(10, 10), false},
    };
    QMenu* insert = window->menus().mnuInsert;
    for (const RightClickCase& c : cases) {
        // "surface" is not an object name: it stands for the client area itself, where the click
        // lands on no child widget.
        QWidget& widget = QByteArray(c.where) == "surface" ? *window->client()
                                                           : child(QString::fromLatin1(c.where));
        QTest::mouseClick(&widget, Qt::RightButton, {}, c.at);
        if (c.popsUp) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return insert->isVisible(); }))
                << c.where << " " << c.at.x() << "," << c.at.y();
            // The menu bar's own Insert menu, not a copy of it.
            EXPECT_EQ(QApplication::activePopupWidget(), insert) << c.where;
            // The menu must be closed before the next case, or its isVisible() would already be
            // true and prove nothing.
            insert->hide();
        } else {
            // That nothing opens can't be waited for, so a menu gets 20 ms to appear before it is
            // checked. The widget may open a popup of its own, such as a text field's context
            // menu, which is closed so that it doesn't take the next case's click.
            QTest::qWait(20);
            EXPECT_FALSE(insert->isVisible()) << c.where;
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
    }
    // Other buttons do nothing over the surface.
    QTest::mouseClick(window->client(), Qt::MiddleButton, {}, QPoint(4, 100));
    QTest::qWait(20);
    EXPECT_FALSE(insert->isVisible());
}

struct DoubleClickCase {
    const char* where;
    QPoint at;
};

// A double click is a click and a double click, not two clicks: the result
// opens the number format panel and the logo opens one About box.
TEST_F(WindowCommands, ADoubleClickOnTheResultOrTheLogoRunsItsCommandOnce) {
    const DoubleClickCase cases[] = {
        {"lblRezultat", QPoint(10, 8)},
        {"picRezultat", QPoint(3, 3)},
        {"imgBelko", QPoint(10, 10)},
    };
    QWidget& panel = child(QStringLiteral("frmNumber"));
    for (const DoubleClickCase& c : cases) {
        dialogs.information.clear();
        // Read afresh for each case, because the panel toggles: the label's case leaves it changed
        // and the picture's case changes it back. A command that ran twice would leave it as it
        // was and fail the check.
        const bool panelWasShown = panel.isVisible();
        QWidget& widget = child(QString::fromLatin1(c.where));
        // As the desktop delivers it: press, release, double click, release.
        QTest::mouseClick(&widget, Qt::LeftButton, {}, c.at);
        QTest::mouseDClick(&widget, Qt::LeftButton, {}, c.at);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, c.at);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        if (QByteArray(c.where) == "imgBelko") {
            EXPECT_EQ(dialogs.information.size(), 1u) << c.where;
            EXPECT_EQ(panel.isVisible(), panelWasShown) << c.where;
        } else {
            EXPECT_EQ(panel.isVisible(), !panelWasShown) << c.where;
            EXPECT_TRUE(dialogs.information.empty()) << c.where;
        }
    }
}

TEST_F(WindowCommands, AnItemOfThePoppedUpMenuInsertsItsGroup) {
    // setText() leaves the cursor at the end, so the group lands after "Na2", in its brackets.
    entry().setText(QStringLiteral("Na2"));
    QTest::mouseClick(&key(7), Qt::RightButton, {}, QPoint(10, 10));
    QMenu* insert = window->menus().mnuInsert;
    ASSERT_TRUE(QTest::qWaitFor([&] { return insert->isVisible(); }));
    insert->setActiveAction(window->menus().mnuIoni[12]);
    QTest::keyClick(insert, Qt::Key_Return);
    EXPECT_EQ(entry().text(), "Na2(SO4)");
}

// Changing this flag through QWidget's own setter hides the window and may make a new native one.
// Handle, id, frame, visibility and focus are therefore compared after Ctrl+T turns it on and
// again after it turns it off.
TEST_F(WindowCommands, AlwaysOnTopChangesTheNativeWindowInPlace) {
    QWindow* native = window->windowHandle();
    const WId id = window->winId();
    const QRect frame = window->frameGeometry();
    entry().setFocus();
    for (bool onTop : {true, false}) {
        press(Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(window->menus().mnuTop->isChecked(), onTop);
        EXPECT_EQ(window->windowHandle(), native);
        EXPECT_EQ(window->winId(), id);  // the same native window, not a new one
        EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(window->isVisible());
        // Gives the window manager time to move or deactivate the window, if the change makes it
        // do so.
        QTest::qWait(50);
        EXPECT_EQ(window->frameGeometry(), frame);
        EXPECT_TRUE(window->isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), &entry());
    }
}

// The text and the cursor position go over to the compact window, and a calculation there enters
// the same history. Closing it brings back the main window with the formula as calculated: "h2o"
// returns as "H2O" with 18.01528.
TEST_F(WindowCommands, ShortQvStandsInForTheWindowAndHandsBackEntryAndResult) {
    entry().setText(QStringLiteral("H2SO4"));
    entry().setCursorPosition(2);
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    ShortQV* compact = shownCompactWindow();
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(compact->entry()->text(), "H2SO4");
    EXPECT_EQ(compact->entry()->cursorPosition(), 2);
    compact->entry()->setText(QStringLiteral("h2o"));
    QTest::mouseClick(compact->equalsButton(), Qt::LeftButton);
    EXPECT_EQ(historyEntries(), QStringList{"H2O"});
    compact->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    EXPECT_EQ(entry().text(), "H2O");
    EXPECT_EQ(result().text(), "18.01528");
}

// Runs xdotool with `arguments` and returns what it printed.
QString xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // Waits at most 10 seconds. A tool that fails to start or prints nothing gives an empty
    // string, which the caller has to check.
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

TEST_F(WindowCommands, ExitEndsTheProgramAtOnce) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        << "xdotool is missing (Debian package xdotool; scripts/deps.sh installs it)";
    QProcess program;
    program.start(QStringLiteral(QUORVANE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    const QString pid = QString::number(program.processId());
    // --sync waits until the process has a visible window, so the key isn't sent too early.
    // Several ids come one to a line, and the first is used.
    const QString found = xdotool({"search", "--sync", "--onlyvisible", "--pid", pid});
    ASSERT_FALSE(found.isEmpty());
    const QString programWindow = found.split(QLatin1Char('\n')).constFirst();
    xdotool({"windowfocus", "--sync", programWindow});
    xdotool({"key", "--window", programWindow, "ctrl+q"});
    EXPECT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // A program still running after the 5 seconds is killed rather than left behind.
    if (program.state() != QProcess::NotRunning) program.kill();
    // This test's own window gets the keyboard back.
    window->activateWindow();
}

}  // namespace
}  // namespace quorvane::testing
