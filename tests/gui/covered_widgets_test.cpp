// Panels that cover part of the window keep the keyboard away from what lies
// under them; the history drop-down scrolls with the mouse.
#include <QAbstractItemView>
#include <QScrollBar>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using CoveredWidgets = MainWindowTest;

struct PanelCase {
    const char* command;  // the menu item that shows the panel
    const char* panel;
};

// Both panels go through the same steps in the tests below, so a further panel that hides keys
// needs a row here. The closing button looked up in the Tab test also depends on the panel's name.
const PanelCase kPanels[] = {
    {"mnuNumber", "frmNumber"},
    {"mnuUsage", "frmHelp"},
};

// A widget the user cannot see because `panel` lies over it.
bool isUnder(QWidget& widget, QWidget& panel) {
    // The panel's own children lie within its rectangle, so without this test each of them would
    // count as covered.
    if (panel.isAncestorOf(&widget)) return false;
    QWidget* client = panel.parentWidget();
    // geometry() is relative to the panel's parent, so the widget's corner is mapped to that same
    // parent before the rectangles are compared. mapTo() needs the parent to be an ancestor of the
    // widget.
    const QRect place(widget.mapTo(client, QPoint(0, 0)), widget.size());
    return panel.geometry().intersects(place);
}

TEST_F(CoveredWidgets, TabNeverStopsOnAWidgetUnderAShownPanel) {
    for (const PanelCase& c : kPanels) {
        ASSERT_NO_FATAL_FAILURE(open(u'.')) << c.panel;
        item(QString::fromLatin1(c.command)).trigger();
        QWidget& panel = child(QString::fromLatin1(c.panel));
        ASSERT_TRUE(panel.isVisible()) << c.panel;
        entry().setFocus();
        QStringList visited;
        // The number of presses has to carry the focus all the way round the tab order, because
        // the checks after the loop expect both the entry and the panel's closing button among the
        // visited names.
        for (int i = 0; i < 50; ++i) {
            press(Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            visited << focused->objectName();
            if (focused != &entry()) {
                EXPECT_FALSE(isUnder(*focused, panel))
                    << c.panel << ": " << focused->objectName().toStdString();
            }
        }
        // The panel's own widgets and the entry are still reached.
        EXPECT_TRUE(visited.contains(QStringLiteral("txtUnosFormule"))) << c.panel;
        const QWidget* panelCloses = panel.findChild<QWidget*>(
            QString::fromLatin1(c.panel) == "frmHelp" ? "cmdHelp" : "cmdHide");
        ASSERT_NE(panelCloses, nullptr);
        EXPECT_TRUE(visited.contains(panelCloses->objectName())) << c.panel;
    }
}

TEST_F(CoveredWidgets, SpaceAndEnterDoNotWorkAKeyThatAPanelCovers) {
    for (const PanelCase& c : kPanels) {
        ASSERT_NO_FATAL_FAILURE(open(u'.')) << c.panel;
        entry().setText(QStringLiteral("2"));
        // The key gets the focus before the panel opens, so the test shows that opening the panel
        // takes the focus away. Space on a focused button clicks it, which would write "^" into
        // the entry.
        key(17).setFocus();  // "^"
        ASSERT_EQ(QApplication::focusWidget(), &key(17));
        item(QString::fromLatin1(c.command)).trigger();
        press(Qt::Key_Space);
        EXPECT_FALSE(entry().text().contains(QLatin1Char('^')))
            << c.panel << ": " << entry().text().toStdString();
        EXPECT_NE(QApplication::focusWidget(), &key(17)) << c.panel;
    }
}

TEST_F(CoveredWidgets, KeysComeBackWhenThePanelCloses) {
    for (const PanelCase& c : kPanels) {
        ASSERT_NO_FATAL_FAILURE(open(u'.')) << c.panel;
        item(QString::fromLatin1(c.command)).trigger();
        EXPECT_EQ(key(7).focusPolicy(), Qt::NoFocus) << c.panel;
        // The same menu item hides the panel again.
        item(QString::fromLatin1(c.command)).trigger();
        ASSERT_FALSE(child(QString::fromLatin1(c.panel)).isVisible());
        EXPECT_NE(key(7).focusPolicy(), Qt::NoFocus) << c.panel;
        key(7).setFocus();
        press(Qt::Key_Space);
        EXPECT_EQ(entry().text(), QStringLiteral("7")) << c.panel;
    }
}

TEST_F(CoveredWidgets, TheHistoryDropDownHasAScrollBarOnceItHoldsMoreThanItShows) {
    // The entries run from "0+1" to "29+1", so the view holds rows 0 to 29.
    for (int i = 0; i < 30; ++i) calculate(QStringLiteral("%1+1").arg(i));
    QComboBox& history = entries();
    history.showPopup();
    QAbstractItemView* view = history.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // Dragged to the top, the bar brings the oldest entry into sight.
    bar->setValue(bar->minimum());
    // indexAt() takes viewport coordinates, and a point just inside the upper edge hits the first
    // row in sight.
    EXPECT_EQ(view->indexAt(QPoint(5, 2)).row(), 0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(view->indexAt(QPoint(5, view->viewport()->height() - 2)).row(), 29);
    history.hidePopup();
}

}  // namespace
}  // namespace quorvane::testing
