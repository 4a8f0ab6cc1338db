/*
 * Checks the main window as it stands after opening against its design: places, fonts, colours,
 * captions, shortcuts, stacking and Tab order. The larger tests hold a table of expected values
 * and loop over it, fetching each widget or menu action by its object name, so renaming an object
 * breaks its row. Most checks in the loops are EXPECTs that print the row, so that one run shows
 * every mismatch; ASSERTs stand where a wrong size or a null pointer would make the next lines
 * crash. Some tests first trigger a menu action to show a panel, and what follows depends on that
 * panel staying open.
 */
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <vector>

#include "main_window_fixture.h"
#include "window_common/twips.h"

namespace quorvane::testing {
namespace {

using MainWindowLayout = MainWindowTest;

// Takes left, top, width and height in twips and gives pixels, at 15 twips to a pixel: 3870 twips
// are 258 pixels. Short, so that the tables below stay readable.
constexpr auto twips = twipsRect;

TEST_F(MainWindowLayout, HasItsCaptionIconAndFrameButtons) {
    EXPECT_EQ(window->windowTitle(), "Belko. - Quorvane");
    EXPECT_FALSE(window->windowIcon().isNull());
    // A scalable or differently sized icon is not enough: the list of sizes has to name 32 x 32
    // itself.
    EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    // Read from the native window, which exists only once the widget has been shown; before that
    // windowHandle() is null.
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindowLayout, StartsNarrowCentredWithTheFocusInTheEntry) {
    EXPECT_EQ(outerWidth(), 258);                // 3870 twips
    EXPECT_EQ(window->client()->height(), 250);  // 3750 twips below the menu bar
    // The available geometry leaves out the desktop's panels, so the window is centred in the
    // usable part of the screen.
    const QPoint screenCentre = window->screen()->availableGeometry().center();
    // The length is |dx| + |dy|. Centres are whole pixels, so an even width or height can put each
    // of them one pixel off; 2 allows for that in both directions at once.
    EXPECT_LE((window->frameGeometry().center() - screenCentre).manhattanLength(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    EXPECT_EQ(result().text(), "Quorvane");
    EXPECT_TRUE(entry().text().isEmpty());
}

// One widget with its expected geometry. The pixels are relative to the parent widget, as
// QWidget::geometry() is, so a widget inside a panel counts from the panel's corner and not from
// the window's.
struct Place {
    const char* name;
    QRect pixels;
    bool shown;
    // A caption that the desktop's font makes wider than the design grows to
    // the left, keeping its right edge.
    bool mayGrowLeft = false;
};

// Hidden widgets are checked too, since their places must be right before a panel or the wide
// window shows them. lstRezultat, for example, starts at 3885 / 15 = 259 pixels, just beyond the
// 258 pixels of the narrow window.
TEST_F(MainWindowLayout, PlacesEveryWidgetWhereItsTwipsSay) {
    const Place places[] = {
        {"picRezultat", twips(125, 120, 3555, 444), true},
        {"lblRezultat", twips(0, 65, 3555, 240), true},
        {"cmdCopy", twips(540, 675, 800, 350), true},
        {"imgBelko", twips(1695, 600, 420, 525), true},
        {"cmdClear", twips(2385, 675, 800, 350), true},
        {"txtUnosFormule", twips(120, 1110, 3300, 360), true},
        {"cmbLista", twips(125, 1110, 3555, 360), true},
        {"lstRezultat", twips(3885, 1500, 2775, 450), false},
        {"cmdNum_7", twips(125, 1590, 550, 500), true},
        {"cmdNum_19", twips(3125, 1590, 550, 500), true},
        {"cmdNum_18", twips(3125, 2120, 550, 500), true},
        {"cmdNum_16", twips(3125, 2650, 550, 500), true},
        {"cmdNum_0", twips(125, 3180, 550, 500), true},
        {"cmdNum_14", twips(725, 3180, 550, 500), true},
        {"cmdNum_21", twips(1325, 3180, 550, 500), true},
        {"cmdNum_11", twips(1925, 3180, 550, 500), true},
        {"cmdEnter", twips(2525, 3180, 1155, 500), true},
        {"frmNumber", twips(30, 1510, 3750, 2160), false},
        {"optNumber_0", twips(300, 375, 1215, 285), false},
        {"optNumber_1", twips(300, 712, 1215, 285), false},
        {"optNumber_2", twips(300, 1050, 1215, 285), false},
        {"lblDecimala", twips(1620, 480, 1185, 255), false, true},
        {"txtDecimala", twips(2820, 420, 350, 330), false},
        {"vsbDecimala", twips(3180, 420, 285, 330), false},
        {"chkTisuca", twips(2040, 990, 1395, 315), false, true},
        {"Shape1", twips(150, 270, 3465, 1185), false},
        {"cmdHide", twips(1440, 1620, 885, 350), false},
        {"frmHelp", twips(90, 30, 7065, 3645), false},
        {"txtHelp", twips(30, 150, 7005, 3015), false},
        {"cmdHelp", twips(2880, 3235, 1305, 315), false},
    };
    for (const Place& place : places) {
        QWidget& widget = child(QString::fromLatin1(place.name));
        // The left edge is left unchecked here. lblDecimala is designed at left 108 and width 79,
        // so its right edge is 108 + 79 - 1 = 186; a caption that needs 90 pixels has to start at
        // 97 to end at 186 again.
        if (place.mayGrowLeft) {
            const QRect actual = widget.geometry();
            EXPECT_EQ(actual.right(), place.pixels.right()) << place.name;
            EXPECT_EQ(actual.top(), place.pixels.top()) << place.name;
            EXPECT_EQ(actual.height(), place.pixels.height()) << place.name;
            EXPECT_GE(actual.width(), place.pixels.width()) << place.name;
            EXPECT_GE(actual.width(), widget.sizeHint().width()) << place.name;  // not cut off
        } else {
            EXPECT_EQ(widget.geometry(), place.pixels) << place.name;
        }
        // isVisible() is also false when only a parent is hidden, so the widgets inside a closed
        // panel need no hiding of their own to pass.
        EXPECT_EQ(widget.isVisible(), place.shown) << place.name;
    }
}

// Looks for the keys by position and not by name: what counts is which key lies under the pointer
// at the centre of each cell.
TEST_F(MainWindowLayout, KeypadCaptionsStandInFourRowsOfSixColumns) {
    // "=" stands twice because cmdEnter spans the last two columns: it reaches from 2525 to 3680
    // twips, and the two cell centres, 2800 and 3400, both fall on it.
    const char* const rows[4][6] = {{"7", "8", "9", "/", "ln", "log"},
                                    {"4", "5", "6", "*", "^", "(...)"},
                                    {"1", "2", "3", "+", "(", ")"},
                                    {"0", ".", "exp", "-", "=", "="}};
    const int tops[] = {1590, 2120, 2650, 3180};
    const int lefts[] = {125, 725, 1325, 1925, 2525, 3125};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            const QPoint centre = twips(lefts[column], tops[row], 550, 500).center();
            // The cast gives null when nothing, or something other than a push button, lies there.
            // The ASSERT then names the cell instead of letting the next line crash.
            auto* under = qobject_cast<QPushButton*>(window->client()->childAt(centre));
            ASSERT_NE(under, nullptr) << row << "," << column;
            EXPECT_EQ(under->text(), rows[row][column]) << row << "," << column;
        }
    }
}

// One widget with the font it must report, whether set on it or inherited from its parent.
struct FontCase {
    const char* name;
    qreal points;
    bool bold;
};

TEST_F(MainWindowLayout, WidgetsUseTheirPointSizes) {
    const FontCase fonts[] = {
        {"lblRezultat", 9.75, true},     {"cmdCopy", 8.25, false},     {"cmdClear", 8.25, false},
        {"txtUnosFormule", 9.75, false}, {"cmbLista", 9.75, false},    {"lstRezultat", 8.25, false},
        {"cmdNum_0", 12, false},         {"cmdNum_9", 12, false},      {"cmdNum_14", 13.5, false},
        {"cmdNum_10", 12, false},        {"cmdNum_17", 12, false},     {"cmdNum_15", 9.75, false},
        {"cmdNum_18", 9.75, false},      {"cmdNum_21", 9.75, false},   {"cmdEnter", 12, true},
        {"frmNumber", 8.25, false},      {"optNumber_1", 8.25, false}, {"txtDecimala", 9.75, false},
        {"chkTisuca", 8.25, false},      {"cmdHide", 8.25, false},     {"txtHelp", 8.25, false},
        {"cmdHelp", 8.25, false},
    };
    for (const FontCase& font : fonts) {
        const QFont actual = child(QString::fromLatin1(font.name)).font();
        // A font given in pixels reports -1 points and fails here, so the sizes have to be set in
        // points.
        EXPECT_DOUBLE_EQ(actual.pointSizeF(), font.points) << font.name;
        EXPECT_EQ(actual.bold(), font.bold) << font.name;
    }
}

// Reads the palettes and not the painted pixels, so a desktop style that draws its own colours
// does not disturb the test. Each colour is looked up under the role that its widget sets, such as
// ButtonText for the drop-down list.
TEST_F(MainWindowLayout, ColoursOfTheEntryHistoryResultPanelAndDigits) {
    EXPECT_EQ(entry().palette().color(QPalette::Text), QColor(0, 0, 192));
    EXPECT_EQ(entries().palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(child(QStringLiteral("picRezultat")).palette().color(QPalette::Window),
              QColor(224, 224, 224));
    EXPECT_EQ(child(QStringLiteral("frmNumber")).palette().color(QPalette::WindowText),
              QColor(255, 255, 0));
    EXPECT_EQ(key(5).palette().color(QPalette::Button), QColor(224, 224, 224));
    EXPECT_EQ(key(14).palette().color(QPalette::Button), QColor(224, 224, 224));
    // The counter-check: without it, a grey given to all keys alike would pass the two lines
    // above.
    EXPECT_NE(key(10).palette().color(QPalette::Button), QColor(224, 224, 224));
}

TEST_F(MainWindowLayout, ResultLabelShowsAmpersandsAndCarriesItsTooltip) {
    // With the default automatic format, a result that looks like markup would be shown as rich
    // text.
    EXPECT_EQ(result().textFormat(), Qt::PlainText);
    EXPECT_EQ(result().toolTip(), "Normal / Exponential");
    EXPECT_TRUE(result().alignment().testFlag(Qt::AlignHCenter));
}

TEST_F(MainWindowLayout, EntryCoversTheHistoryButItsDropDownButton) {
    QWidget* client = window->client();
    // Over the entry's own area the entry is on top; the history's right end shows.
    EXPECT_EQ(client->childAt(entry().geometry().center()), &entry());
    const QRect history = entries().geometry();
    // Three pixels inside the right edge. The entry ends at 3420 twips and the history at 3680,
    // which leaves about 17 pixels of the history uncovered for its button.
    EXPECT_EQ(client->childAt(QPoint(history.right() - 3, history.center().y())), &entries());
}

TEST_F(MainWindowLayout, NumberPanelCoversTheKeypadAndHelpCoversEverything) {
    QWidget* client = window->client();
    window->menus().mnuNumber->trigger();
    // Taken once and used again for the help below; childAt() expects it in the coordinates of the
    // client area.
    const QPoint onKey = key(5).geometry().center();
    // childAt() returns the deepest widget at the point, which may be the panel itself or
    // something inside it. Either proves that the key is covered.
    EXPECT_TRUE(child(QStringLiteral("frmNumber")).isAncestorOf(client->childAt(onKey)) ||
                client->childAt(onKey) == &child(QStringLiteral("frmNumber")));
    // The number panel is still open, so the help has to lie above it as well as above the keypad.
    window->menus().mnuUsage->trigger();
    QWidget& help = child(QStringLiteral("frmHelp"));
    // The last point lies outside the narrow window. The help reaches from 6 to 477 pixels, so x =
    // 470 is found only if the window has widened to show it.
    for (const QPoint& point : {onKey, entry().geometry().center(), QPoint(470, 20)}) {
        QWidget* under = client->childAt(point);
        EXPECT_TRUE(under == &help || help.isAncestorOf(under)) << point.x() << "," << point.y();
    }
}

// One menu action. An empty key sequence means that the action must have no shortcut.
struct MenuItem {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
};

TEST_F(MainWindowLayout, MenusCarryTheirItemsCaptionsAndShortcuts) {
    const char* const menuCaptions[] = {"&File", "&Edit", "&Insert", "&View", "&Help"};
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(menus[i]->text(), menuCaptions[i]);

    // Captions are compared to the letter, including the access-key marks and the trailing spaces
    // of mnuClear.
    const MenuItem items[] = {
        {"mnuOpen", "&Open...", QKeySequence("Ctrl+O")},
        {"mnuSave", "&Save As...", QKeySequence("Ctrl+S")},
        {"mnuPrint", "&Print...", QKeySequence("Ctrl+P")},
        {"mnuExit", "E&xit", QKeySequence("Ctrl+Q")},
        {"mnuCut", "Cu&t", QKeySequence("Ctrl+X")},
        {"mnuCopy", "&Copy", QKeySequence("Ctrl+C")},
        {"mnuPaste", "&Paste", QKeySequence("Ctrl+V")},
        {"mnuDelete", "&Delete", QKeySequence("Shift+Del")},
        {"mnuSelect", "Select &All", QKeySequence("Ctrl+A")},
        {"mnuClear", "Clear &List     ", QKeySequence()},
        {"mnuConstants_0", "SI &Units", QKeySequence("Ctrl+U")},
        {"mnuConstants_1", "&Physical Constants", QKeySequence()},
        {"mnuConstants_2", "&Custom Constant", QKeySequence()},
        {"mnuConstants_3", "&New Custom Constant...", QKeySequence()},
        {"mnuNumber", "Number &Format...", QKeySequence("Ctrl+F")},
        {"mnuShort", "&Short QV", QKeySequence("F12")},
        {"mnuTop", "Always On &Top", QKeySequence("Ctrl+T")},
        {"mnuAbout", "&About Plimsa", QKeySequence()},
        {"mnuUsage", "&Usage Plimsa", QKeySequence()},
    };
    for (const MenuItem& expected : items) {
        QAction& action = item(QString::fromLatin1(expected.name));
        EXPECT_EQ(action.text(), expected.caption) << expected.name;
        EXPECT_EQ(action.shortcut(), expected.shortcut) << expected.name;
        // An action that cannot be checked also reports false, so this matters for the checkable
        // ones: they have to start switched off.
        EXPECT_FALSE(action.isChecked()) << expected.name;
    }
    // The designed items first; Keep History after them behind a separator.
    const char* const order[] = {"mnuOpen",      "mnuSave", "mnuFileCrta1", "mnuPrint",
                                 "mnuFileCrta2", "mnuExit", "mnuFileCrta3", "mnuKeepHistory"};
    // Compared by object name, because separators have no caption that would tell them apart.
    const QList<QAction*> file = window->menus().mnuFile->actions();
    ASSERT_EQ(file.size(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(file[i]->objectName(), order[i]);
}

TEST_F(MainWindowLayout, InsertMenuHoldsSixteenItemsWithTwoSeparators) {
    // A null pointer stands for a separator. Separators use up a number as well: "NO2", after the
    // one at index 5, is mnuIoni_6.
    const char* const captions[] = {"H2O", "OH",  "CN",    "CH2", "CO3", nullptr, "NO2",  "NO3",
                                    "NH3", "NH4", nullptr, "SO3", "SO4", "PO4",   "CrO4", "Cr2O7"};
    const QList<QAction*> insert = window->menus().mnuInsert->actions();
    // The designed items first; the hydrate dot after them behind a separator.
    ASSERT_EQ(insert.size(), 18);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(insert[i]->objectName(), QStringLiteral("mnuIoni_%1").arg(i));
        if (captions[i] == nullptr) {
            EXPECT_TRUE(insert[i]->isSeparator()) << i;
        } else {
            EXPECT_EQ(insert[i]->text(), captions[i]) << i;
        }
    }
    EXPECT_TRUE(insert[16]->isSeparator());
    EXPECT_EQ(insert[17]->objectName(), "mnuHydrateDot");
}

// The stops in the order Tab visits them. Each list ends with the widget it began with, which
// proves that the circle closes and leaves nothing out.
struct TabOrderCase {
    bool numberFormatShown;
    std::vector<const char*> order;
};

TEST_F(MainWindowLayout, TabGoesThroughTheWidgetsInTheDesignedOrder) {
    // The option buttons are one stop, as in every radio group of the desktop:
    // the arrow keys move between them. Keys under the shown number format
    // panel are skipped.
    const TabOrderCase cases[] = {
        {false,
         {"txtUnosFormule", "cmdEnter",  "cmdNum_11", "cmdNum_10",     "cmdNum_12", "cmdNum_13",
          "cmdNum_17",      "cmdCopy",   "cmdClear",  "cmdNum_9",      "cmdNum_8",  "cmdNum_7",
          "cmdNum_16",      "cmdNum_15", "cmdNum_0",  "cmdNum_1",      "cmdNum_2",  "cmdNum_3",
          "cmdNum_4",       "cmdNum_5",  "cmdNum_6",  "cmdNum_14",     "cmdNum_18", "cmdNum_19",
          "cmdNum_20",      "cmdNum_21", "cmbLista",  "txtUnosFormule"}},
        {true,
         {"txtUnosFormule", "chkTisuca", "txtDecimala", "vsbDecimala", "optNumber_0", "cmdHide",
          "cmdCopy", "cmdClear", "cmbLista", "txtUnosFormule"}},
    };
    for (const TabOrderCase& c : cases) {
        // A new window for each case, so that no panel or focus is left over from the one before.
        // A failed ASSERT inside open() ends only open() itself; the wrapper makes it end this
        // test too.
        ASSERT_NO_FATAL_FAILURE(open(u'.'))
            << (c.numberFormatShown ? "number format shown" : "panel hidden");
        if (c.numberFormatShown) {
            window->menus().mnuNumber->trigger();  // its widgets take part while it is shown
            child<QRadioButton>(QStringLiteral("optNumber_0")).click();  // enables the decimals
        }
        entry().setFocus();
        // The focus is compared before Tab is pressed, so the first name checks the starting
        // point. The press after the last name has no check after it.
        for (const char* name : c.order) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), name) << c.numberFormatShown;
            press(Qt::Key_Tab);
        }
    }
}

TEST_F(MainWindowLayout, TabReachesTheHelpTextAndItsCloseButtonWhileTheHelpIsShown) {
    window->menus().mnuUsage->trigger();
    entry().setFocus();
    QStringList visited;
    // The limit turns a button that Tab never reaches into a failed test instead of an endless
    // loop. A help text that kept Tab for itself would use up the 40 presses in the same way.
    for (int i = 0; i < 40 && !visited.contains(QStringLiteral("cmdHelp")); ++i) {
        press(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    ASSERT_TRUE(visited.contains(QStringLiteral("cmdHelp")));
    // The text has to be the stop directly before the button: with the button at index 4, the text
    // is expected at 3.
    EXPECT_EQ(visited.indexOf(QStringLiteral("cmdHelp")) - 1,
              visited.indexOf(QStringLiteral("txtHelp")));
}

TEST_F(MainWindowLayout, AccessibleNamesTellWhatEachFieldIs) {
    EXPECT_EQ(entry().accessibleName(), "Entry");
    EXPECT_TRUE(entry().accessibleDescription().isEmpty());
    EXPECT_EQ(entries().accessibleName(), "History");
    EXPECT_EQ(child(QStringLiteral("txtDecimala")).accessibleName(), "Decimal places");
    // The label's caption, the result, is what assistive technology reads.
    EXPECT_TRUE(result().accessibleName().isEmpty());
    // A push button is heard by its caption, without the access-key mark.
    for (QPushButton* pushButton : window->findChildren<QPushButton*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(pushButton);
        ASSERT_NE(accessible, nullptr);
        const QString heard = accessible->text(QAccessible::Name);
        EXPECT_FALSE(heard.isEmpty()) << pushButton->objectName().toStdString();
        // text() returns a copy, so removing the mark does not change the button.
        EXPECT_EQ(heard, pushButton->text().remove(QLatin1Char('&')))
            << pushButton->objectName().toStdString();
    }
}

}  // namespace
}  // namespace quorvane::testing
