/*
 * Works the entry line as a user would, with clicks, key presses and menu commands, and reads back
 * the entry, caret, result, tooltip, clipboard and history. Many tests run a table of cases
 * through one loop in the same window, so each round first puts the text, selection or lists it
 * depends on into a known state. The clipboard outlives a round too, and tests that read it after
 * a copy put a marker text there or compare with what an earlier step left. A calculation rewrites
 * the entry in its normal form, "h2o" as "H2O", and later selections count characters in that
 * form.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <functional>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using EntryEditingTest = MainWindowTest;

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

// Puts `text` in the entry with characters [start, start + length) selected.
void setEntry(QLineEdit& entry, const QString& text, int start, int length) {
    // The order matters: setText() drops any selection and moves the caret to the end, so the
    // selection has to be set afterwards.
    entry.setText(text);
    entry.setSelection(start, length);
}

struct KeyCase {
    int index;
    const char* inserted;
};

TEST_F(EntryEditingTest, EachKeypadKeyInsertsItsTextAtTheCaret) {
    // Index 18 is left out because the bracket key has no fixed text to insert; it has a test of
    // its own below.
    const KeyCase keys[] = {{0, "0"},    {1, "1"},   {2, "2"},  {3, "3"},  {4, "4"},  {5, "5"},
                            {6, "6"},    {7, "7"},   {8, "8"},  {9, "9"},  {10, "+"}, {11, "-"},
                            {12, "*"},   {13, "/"},  {14, "."}, {15, "("}, {16, ")"}, {17, "^"},
                            {19, "log"}, {20, "ln"}, {21, "E"}};
    for (const KeyCase& k : keys) {
        entry().setText(QStringLiteral("ab"));
        // The caret stands between the two letters, so text added at either end would show. For
        // key 19 the entry becomes "alogb" with the caret at 1 + 3 = 4, right behind the inserted
        // text.
        entry().setCursorPosition(1);
        click(key(k.index));
        EXPECT_EQ(entry().text(), QStringLiteral("a%1b").arg(QLatin1String(k.inserted))) << k.index;
        EXPECT_EQ(entry().cursorPosition(), 1 + int(strlen(k.inserted))) << k.index;
        EXPECT_EQ(QApplication::focusWidget(), &entry()) << k.index;
    }
}

TEST_F(EntryEditingTest, AKeyReplacesTheSelectionItWasClickedOver) {
    // Characters 1 to 3 are "H2O", so the key leaves the leading "2" and puts "5" in place of the
    // rest.
    setEntry(entry(), QStringLiteral("2H2O"), 1, 3);
    click(key(5));
    EXPECT_EQ(entry().text(), "25");
    EXPECT_FALSE(entry().hasSelectedText());
}

TEST_F(EntryEditingTest, ExpBuildsADecimalExponent) {
    // The keys are "1", ".", "5", "E" and "3" in turn, and 1.5 times ten to the third is 1500.
    for (int index : {1, 14, 5, 21, 3}) click(key(index));
    EXPECT_EQ(entry().text(), "1.5E3");
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), "1500");
}

TEST_F(EntryEditingTest, TheFullStopKeyWritesAFullStopAlsoWhereTheSeparatorIsAComma) {
    ASSERT_NO_FATAL_FAILURE(open(u','));
    for (int index : {1, 14, 5}) click(key(index));
    EXPECT_EQ(entry().text(), "1.5");
    press(Qt::Key_Return);
    // The key itself writes a full stop, and the calculation then rewrites the entry with the
    // separator the window was opened with.
    EXPECT_EQ(entry().text(), "1,5");
}

// A selectionLength of 0 means no selection, only a caret at selectionStart. The last field is the
// caret position expected after the click.
struct BracketCase {
    const char* text;
    int selectionStart;
    int selectionLength;
    const char* bracketed;
    int caret;
};

TEST_F(EntryEditingTest, TheBracketKeyWrapsTheSelectionOrTheWholeEntry) {
    // With a selection the caret ends right behind the closing bracket: "1+2" in "1+2*3" gives
    // "(1+2)*3" and caret 5. Without one the old caret does not matter: at 2 in "2H2O" the whole
    // entry is still wrapped and the caret goes to the end, 6.
    const BracketCase cases[] = {
        {"", 0, 0, "()", 2},
        {"2H2O", 1, 3, "2(H2O)", 6},
        {"2H2O", 2, 0, "(2H2O)", 6},
        {"1+2*3", 0, 3, "(1+2)*3", 5},
    };
    for (const BracketCase& c : cases) {
        entry().setText(QString::fromLatin1(c.text));
        entry().setCursorPosition(c.selectionStart);
        if (c.selectionLength > 0) entry().setSelection(c.selectionStart, c.selectionLength);
        click(key(18));
        EXPECT_EQ(entry().text(), c.bracketed) << c.text;
        EXPECT_EQ(entry().cursorPosition(), c.caret) << c.text;
        EXPECT_EQ(QApplication::focusWidget(), &entry()) << c.text;
    }
}

// The selection survives a click on each widget the user may reach for next.
TEST_F(EntryEditingTest, TheSelectionSurvivesAClickElsewhereForTheBracketKey) {
    // The last one hides the number panel, which holds the decimals text.
    const char* const elsewhere[] = {"txtDecimala", "cmbLista", "cmdCopy", "lblRezultat"};
    window->menus().mnuNumber->trigger();
    click(child(QStringLiteral("optNumber_0")));  // makes the decimals text clickable
    for (const char* name : elsewhere) {
        // The bracket key changes the text in each round, so both text and selection are set anew
        // before the next widget is clicked.
        setEntry(entry(), QStringLiteral("2H2O"), 1, 3);
        entry().setFocus();
        QWidget& other = child(QString::fromLatin1(name));
        if (QString::fromLatin1(name) == QLatin1String("cmbLista")) {
            // The drop-down button, the part of the history not under the entry.
            QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(other.width() - 4, 5));
            // An open drop-down would take the next click for itself, and the bracket key would
            // not receive it.
            entries().hidePopup();
        } else {
            click(other);
        }
        EXPECT_EQ(entry().selectedText(), "H2O") << name;
        click(key(18));
        EXPECT_EQ(entry().text(), "2(H2O)") << name;
    }
}

TEST_F(EntryEditingTest, ClickingAKeyLeavesTheFocusInTheEntry) {
    entry().setFocus();
    // Press and release are sent apart so that the focus can be read while the mouse button is
    // still down; after a full click a focus that had left and come back would go unnoticed.
    QTest::mousePress(&key(7), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    QTest::mouseRelease(&key(7), Qt::LeftButton);
}

TEST_F(EntryEditingTest, CopyTakesTheSelectionOrElseTheResultAsShown) {
    window->menus().mnuNumber->trigger();
    click(child(QStringLiteral("optNumber_0")));  // General, 2 decimals
    calculate("H2SO4");
    clipboard().setText(QStringLiteral("old"));
    // calculate() leaves no selection here, so the command falls back to the result, and it takes
    // the rounded text on display.
    click(button("cmdCopy"));
    EXPECT_EQ(clipboard().text(), "98.08");
    EXPECT_EQ(entry().text(), "H2SO4");

    entry().setSelection(0, 2);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "H2");
    EXPECT_EQ(entry().text(), "H2SO4");
}

TEST_F(EntryEditingTest, CopyWithAnEmptyResultLeavesAnEmptyText) {
    calculate("");
    // The marker shows that Copy really replaces the clipboard's content with an empty text. Copy
    // Value differs here: with an empty result it leaves the clipboard alone.
    clipboard().setText(QStringLiteral("old"));
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "");
}

TEST_F(EntryEditingTest, CutMovesTheSelectionOrTheWholeEntryAndLeavesTheResult) {
    calculate("h2o");
    const QString tooltip = entry().toolTip();
    // The calculation has rewritten the entry as "H2O", so the first two characters are "H2" in
    // capitals.
    entry().setSelection(0, 2);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "H2");
    EXPECT_EQ(entry().text(), "O");

    entry().setText(QStringLiteral("NaCl"));
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "NaCl");
    EXPECT_EQ(entry().text(), "");
    // Still the value of H2O: neither cutting nor typing a new formula recalculates, and the
    // tooltip stays with that result.
    EXPECT_EQ(result().text(), "18.01528");
    EXPECT_EQ(entry().toolTip(), tooltip);
}

// The selection fields work as in BracketCase: a length of 0 stands for a bare caret.
struct PasteCase {
    const char* entry;
    int selectionStart;
    int selectionLength;
    const char* clipboardText;  // nullptr: no text on the clipboard
    const char* pasted;
};

TEST_F(EntryEditingTest, PasteWritesTheClipboardOverTheSelectionOrAtTheCaret) {
    const PasteCase cases[] = {
        {"Na2", 3, 0, "SO4", "Na2SO4"},  {"Na2Cl", 3, 2, "SO4", "Na2SO4"},
        {"Na2Cl", 3, 2, nullptr, "Na2"},  // no text removes the selection
        {"", 0, 0, "H2O\r\n", "H2O"},     // a copied line keeps no line end
        {"Na2", 3, 0, "\n", "Na2"},       // nor does a line break alone
    };
    for (const PasteCase& c : cases) {
        entry().setText(QString::fromLatin1(c.entry));
        entry().setCursorPosition(c.selectionStart);
        if (c.selectionLength > 0) entry().setSelection(c.selectionStart, c.selectionLength);
        // Clearing first makes the nullptr case a clipboard without text; otherwise the text of
        // the round before would be pasted.
        clipboard().clear();
        if (c.clipboardText != nullptr) clipboard().setText(QString::fromLatin1(c.clipboardText));
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(entry().text(), c.pasted) << c.entry;
    }
}

// The clipboard field names the buffer a route reads. A middle click pastes the mouse selection,
// the other routes the ordinary clipboard, and the test has to fill the right one.
struct PasteRoute {
    const char* name;
    QClipboard::Mode clipboard;
    std::function<void(MainWindowTest&)> paste;
};

// Text with line breaks, from any of the ways to paste: its first line is
// pasted at the caret and calculated, then each further non-empty line in
// turn, as the lines of a task file.
TEST_F(EntryEditingTest, PastedLinesAreCalculatedOneAfterAnother) {
    const PasteRoute routes[] = {
        {"Ctrl+V", QClipboard::Clipboard,
         [](MainWindowTest& t) { t.press(Qt::Key_V, Qt::ControlModifier); }},
        {"Edit > Paste", QClipboard::Clipboard,
         [](MainWindowTest& t) { t.window->menus().mnuPaste->trigger(); }},
        {"Shift+Insert", QClipboard::Clipboard,
         [](MainWindowTest& t) { t.press(Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu", QClipboard::Clipboard,
         [](MainWindowTest& t) {
             QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    t.entry().mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(&t.entry(), &menu);
             // The menu is open but does not block, so sendEvent() has returned and the menu can
             // be found as the active popup.
             auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(popup, nullptr);
             QAction* paste = nullptr;
             for (QAction* action : popup->actions()) {
                 // Only the start is compared, because a menu text may carry its shortcut behind
                 // the label.
                 if (action->text().startsWith(QLatin1String("&Paste"))) paste = action;
             }
             ASSERT_NE(paste, nullptr);
             paste->trigger();
             // Triggering the action from code does not close the menu, and an open popup would
             // catch the input of the next route.
             popup->close();
         }},
        {"a middle click", QClipboard::Selection,
         [](MainWindowTest& t) {
             // Past the end of the entry's text, where the caret is.
             const QPoint end(t.entry().width() - 4, t.entry().height() / 2);
             QTest::mouseClick(&t.entry(), Qt::MiddleButton, {}, end);
         }},
    };
    for (const PasteRoute& route : routes) {
        // Empties both history lists, so the comparisons below see only the lines this route has
        // pasted.
        window->menus().mnuClear->trigger();
        // Some platforms have no mouse selection, and there the middle click has nothing to paste.
        if (route.clipboard == QClipboard::Selection && !clipboard().supportsSelection()) continue;
        // The text mixes all three kinds of line end and has one blank line, which must not
        // produce an entry. Its first line only makes sense behind the "2*(" already in the entry:
        // together they give "2*(H2O)", and 2 * 18.01528 = 36.03056.
        clipboard().setText(QStringLiteral("H2O)\r\nNaCl\rKCl\n\nCaCl2\n"), route.clipboard);
        entry().setText(QStringLiteral("2*("));
        // A route's own asserts (a missing menu or item) end only the route: stop here too.
        ASSERT_NO_FATAL_FAILURE(route.paste(*this)) << route.name;
        EXPECT_EQ(historyEntries(), (QStringList{"2*(H2O)", "NaCl", "KCl", "CaCl2"})) << route.name;
        EXPECT_EQ(historyResults(), (QStringList{"36.03056", "58.44247", "74.551", "110.9834"}))
            << route.name;
        // Entry, result and tooltip belong to the last line calculated.
        EXPECT_EQ(entry().text(), "CaCl2") << route.name;
        EXPECT_EQ(result().text(), "110.9834") << route.name;
        EXPECT_EQ(entry().toolTip(), "40.078+35.4527*2") << route.name;
    }
    // Over a selection, as a paste of one line would go.
    window->menus().mnuClear->trigger();
    clipboard().setText(QStringLiteral("H2O\nNaCl"));
    entry().setText(QStringLiteral("2*(Fe)"));
    // Characters 3 and 4 are "Fe". The first pasted line replaces them and the closing bracket
    // behind them stays, so "2*(H2O)" is calculated before the second line.
    entry().setSelection(3, 2);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(historyEntries(), (QStringList{"2*(H2O)", "NaCl"}));
}

TEST_F(EntryEditingTest, DeleteEmptiesTheEntryResultAndTooltipButKeepsTheHistory) {
    calculate("h2o");
    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(entry().text(), "");
    EXPECT_EQ(result().text(), "");
    EXPECT_EQ(entry().toolTip(), "");
    EXPECT_EQ(historyEntries(), QStringList{"H2O"});
    // The last result is still there for a change of format.
    window->menus().mnuNumber->trigger();
    // The value 18.01528 is formatted again although the result was empty, so Delete clears the
    // display and not the number behind it.
    click(child(QStringLiteral("optNumber_1")));
    EXPECT_EQ(result().text(), "1.80 E+01");
}

TEST_F(EntryEditingTest, DeleteWithASelectionRemovesOnlyIt) {
    calculate("H2SO4");
    // Character 2 is the "S", which leaves "H2O4". The result is emptied all the same, since it no
    // longer belongs to the text.
    entry().setSelection(2, 1);
    click(button("cmdClear"));
    EXPECT_EQ(entry().text(), "H2O4");
    EXPECT_EQ(result().text(), "");
    EXPECT_EQ(QApplication::focusWidget(), &entry());
}

TEST_F(EntryEditingTest, EscapeClicksDeleteWhereverTheFocusIs) {
    window->menus().mnuNumber->trigger();
    click(child(QStringLiteral("optNumber_0")));
    const char* const focusHolders[] = {"txtUnosFormule", "txtDecimala", "cmdNum_7", "cmbLista",
                                        "txtHelp"};
    window->menus().mnuUsage->trigger();
    for (const char* name : focusHolders) {
        // Escape emptied the entry and result in the round before, so each round needs something
        // new to delete.
        calculate("h2o");
        child(QString::fromLatin1(name)).setFocus();
        // A hidden or disabled widget would not take the focus, and Escape would then be tried
        // from the wrong place.
        ASSERT_EQ(QApplication::focusWidget(), &child(QString::fromLatin1(name)));
        press(Qt::Key_Escape);
        EXPECT_EQ(entry().text(), "") << name;
        EXPECT_EQ(result().text(), "") << name;
    }
}

struct PopupOpener {
    const char* name;
    std::function<void(MainWindowTest&)> open;
};

// Esc that closes the history's drop-down, or a context menu or the Insert
// popup, closes it only; with none open it is Delete again.
TEST_F(EntryEditingTest, EscapeClosesAnOpenDropDownOrPopupAndNothingElse) {
    const PopupOpener openers[] = {
        {"Alt+Down", [](MainWindowTest& t) { t.press(Qt::Key_Down, Qt::AltModifier); }},
        {"F4", [](MainWindowTest& t) { t.press(Qt::Key_F4); }},
        {"the entry's context menu",
         [](MainWindowTest& t) {
             QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    t.entry().mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(&t.entry(), &menu);
         }},
        {"the Insert popup", [](MainWindowTest& t) { t.click(t.key(7), Qt::RightButton); }},
    };
    calculate("h2o");
    for (const PopupOpener& opener : openers) {
        calculate("NaCl");
        opener.open(*this);
        // A popup may appear or vanish only after some events have run, so both states are waited
        // for rather than read at once.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            << opener.name;
        press(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
            << opener.name;
        // The first Escape went to the popup alone: had it reached the Delete command as well,
        // entry, result and tooltip would be empty.
        EXPECT_EQ(entry().text(), "NaCl") << opener.name;
        EXPECT_EQ(result().text(), "58.44247") << opener.name;
        EXPECT_EQ(entry().toolTip(), "22.98977+35.4527") << opener.name;
        // With nothing open, Esc runs Delete.
        entry().setFocus();
        press(Qt::Key_Escape);
        EXPECT_EQ(entry().text(), "") << opener.name;
        EXPECT_EQ(result().text(), "") << opener.name;
    }
    // One H2O from before the loop and one NaCl for each of the four openers. Repeated entries are
    // kept, and walking through the popups has added none.
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "NaCl", "NaCl", "NaCl", "NaCl"}));
}

TEST_F(EntryEditingTest, SelectAllSelectsTheEntryWithoutMovingTheFocus) {
    entry().setText(QStringLiteral("H2SO4"));
    // With the focus on a key, Ctrl+A can only reach the entry through the window's command, not
    // through the text box's own shortcut.
    key(7).setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(entry().selectedText(), "H2SO4");
    EXPECT_EQ(QApplication::focusWidget(), &key(7));
}

TEST_F(EntryEditingTest, ClearListEmptiesEntryResultAndBothListsButNotTheTooltip) {
    calculate("h2o");
    calculate("1+1");
    window->menus().mnuClear->trigger();
    EXPECT_EQ(entries().count(), 0);
    EXPECT_EQ(results().count(), 0);
    EXPECT_EQ(entry().text(), "");
    EXPECT_EQ(result().text(), "");
    // Still the text of the last calculation; Delete, by contrast, empties the tooltip too.
    EXPECT_EQ(entry().toolTip(), "1+1");
    EXPECT_EQ(QApplication::focusWidget(), &entry());
}

TEST_F(EntryEditingTest, InsertWritesTheBracketedGroupAtTheCaret) {
    entry().setText(QStringLiteral("Na2"));
    // setText() left the caret at the end, so the group follows "Na2".
    window->menus().mnuIoni[15]->trigger();
    EXPECT_EQ(entry().text(), "Na2(Cr2O7)");
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    // A selection is replaced rather than kept: "Na2" gives way to "(H2O)" and the group behind it
    // stays.
    entry().setSelection(0, 3);
    window->menus().mnuIoni[0]->trigger();
    EXPECT_EQ(entry().text(), "(H2O)(Cr2O7)");
}

TEST_F(EntryEditingTest, EditShortcutsRunTheMenuCommandsAndNotTheTextBoxKeys) {
    // The text box's own Ctrl+C with nothing selected would copy nothing;
    // the Edit command copies the result.
    calculate("h2o");
    // Drops any selection, so that Ctrl+C has only the result to copy.
    press(Qt::Key_End);
    clipboard().setText(QStringLiteral("old"));
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "18.01528");
    // Shift+Del would cut the selection into the clipboard; Delete does not.
    entry().setSelection(0, 1);
    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(entry().text(), "2O");
    // The clipboard still holds the result copied above; a cut would have put "H" there.
    EXPECT_EQ(clipboard().text(), "18.01528");
    EXPECT_EQ(result().text(), "");
}

}  // namespace
}  // namespace quorvane::testing
