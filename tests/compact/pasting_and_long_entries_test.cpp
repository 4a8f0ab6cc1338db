// Pasted lines and entries of a megabyte in the compact window.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <functional>

#include "compact_window_fixture.h"

namespace quorvane::testing {
namespace {

using CompactPaste = CompactWindowTest;
using CompactLongEntry = CompactWindowTest;

// Upper limit on the characters a field shows of a long text; the checks below allow one or two
// more.
constexpr qsizetype kScreenful = 2048;

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

// Sends the event a menu key would cause, so the field opens its own context menu without a mouse.
void openContextMenu(QLineEdit& field) {
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5),
                           field.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&field, &menu);
}

struct PasteRoute {
    const char* name;
    // Which clipboard the route reads from, and so which one the test must fill: a middle click
    // pastes the selection, the others the ordinary clipboard.
    QClipboard::Mode clipboard;
    std::function<void(CompactWindowTest&)> paste;
};

// As in the main window: the first line pasted at the caret and calculated,
// then each further non-empty line in turn.
TEST_F(CompactPaste, PastedLinesAreCalculatedOneAfterAnother) {
    const PasteRoute routes[] = {
        {"Ctrl+V", QClipboard::Clipboard,
         [](CompactWindowTest& t) { t.press(Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", QClipboard::Clipboard,
         [](CompactWindowTest& t) { t.press(Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu", QClipboard::Clipboard,
         [](CompactWindowTest& t) {
             openContextMenu(t.entry());
             auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(popup, nullptr);
             for (QAction* action : popup->actions()) {
                 // Matched by its beginning because Qt may add the shortcut to the action's text.
                 if (action->text().startsWith(QLatin1String("&Paste"))) action->trigger();
             }
             // Triggering an action from code does not close the menu, and an open menu would go
             // on receiving the keys.
             popup->close();
         }},
        {"a middle click", QClipboard::Selection,
         [](CompactWindowTest& t) {
             // A middle click pastes where it lands, so it is aimed near the right edge, past the
             // text, to insert after "2*(".
             const QPoint end(t.entry().width() - 4, t.entry().height() / 2);
             QTest::mouseClick(&t.entry(), Qt::MiddleButton, {}, end);
         }},
    };
    for (const PasteRoute& route : routes) {
        // Not every platform has a selection clipboard; the route is left out where there is none.
        if (route.clipboard == QClipboard::Selection && !clipboard().supportsSelection()) continue;
        host.pairs.clear();
        ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("2*("), 3)) << route.name;
        // The text mixes CR LF, CR and LF and has one empty line. Its first line completes "2*("
        // to "2*(H2O)", 2 * 18.01528 = 36.03056; the empty line adds no pair, so four are
        // recorded.
        clipboard().setText(QStringLiteral("H2O)\r\nNaCl\rKCl\n\nCaCl2\n"), route.clipboard);
        // A route's own asserts (a missing menu) end only the route: stop here too.
        ASSERT_NO_FATAL_FAILURE(route.paste(*this)) << route.name;
        EXPECT_EQ(host.pairs, (std::vector<TextPair>{{"2*(H2O)", "36.03056"},
                                                     {"NaCl", "58.44247"},
                                                     {"KCl", "74.551"},
                                                     {"CaCl2", "110.9834"}}))
            << route.name;
        EXPECT_EQ(entry().text(), "CaCl2") << route.name;
        EXPECT_EQ(result().text(), "110.9834") << route.name;
        delete window.data();
    }
}

// A line end after the only line does not make it several lines: the text is inserted without the
// line end, and the user still has to press Enter.
TEST_F(CompactPaste, OneLineIsPastedWithoutCalculating) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Na2"), 3));
    clipboard().setText(QStringLiteral("SO4\r\n"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entry().text(), "Na2SO4");
    EXPECT_TRUE(host.pairs.empty());
    EXPECT_EQ(result().text(), "Plimsa 1.6");
}

// "H2O+H2O+...+1", a megabyte long.
QString longSum() {
    QString text;
    // 250,000 repeats of four characters and the final 1 make 1,000,001.
    text.reserve(1'000'001);
    while (text.size() < 1'000'000) text += QStringLiteral("H2O+");
    return text + QLatin1Char('1');
}

TEST_F(CompactLongEntry, IsShownInPartAndCalculatedAndHandedBackWhole) {
    const QString sum = longSum();
    ASSERT_NO_FATAL_FAILURE(open(sum, 0));
    EXPECT_LE(entry().text().size(), kScreenful + 1);
    EXPECT_TRUE(entry().text().startsWith(QStringLiteral("H2O+H2O+")));
    press(Qt::Key_Return);
    ASSERT_EQ(host.pairs.size(), 1u);
    // Compared with == inside EXPECT_TRUE, since a failing EXPECT_EQ would print both megabyte
    // texts.
    EXPECT_TRUE(host.pairs[0].first == sum);
    EXPECT_LE(entry().text().size(), kScreenful + 2);
    EXPECT_LE(entry().toolTip().size(), kScreenful + 1);
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    ASSERT_EQ(host.returns.size(), 1u);
    // The shortened text in the field is for display; closing has to return the whole entry, or
    // the main window would lose most of it.
    EXPECT_TRUE(host.returns[0].first == sum);
}

// "5.5.5...", 30,001 characters: an entry the engine hands back unchanged as its result.
TEST_F(CompactLongEntry, ResultThatEchoesALongEntryIsShownInPartAndKeptWhole) {
    QString echo = QStringLiteral("5");
    while (echo.size() < 30'000) echo += QStringLiteral(".5");
    ASSERT_NO_FATAL_FAILURE(open(echo, 0));
    press(Qt::Key_Return);
    ASSERT_EQ(host.pairs.size(), 1u);
    // The history holds the full 30,001 characters, although the result field and its tooltip show
    // about a screenful.
    EXPECT_TRUE(host.pairs[0].second == echo);
    EXPECT_LE(result().text().size(), kScreenful + 2);
    EXPECT_LE(result().toolTip().size(), kScreenful + 1);
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    ASSERT_EQ(host.returns.size(), 1u);
    // The second text is the result, which must also survive closing uncut.
    EXPECT_TRUE(host.returns[0].second == echo);
}

}  // namespace
}  // namespace quorvane::testing
