#include "main_window/entry_editing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "main_window/history_lists.h"
#include "main_window/keypad.h"

namespace quorvane {

EntryEditing::EntryEditing(QLineEdit& entry, QLabel& result, HistoryLists& history)
    : entry_(entry), result_(result), history_(history) {}

void EntryEditing::focusEntry() {
    entry_.setFocus(Qt::OtherFocusReason);
}

void EntryEditing::writeSelectedText(const QString& text) {
    entry_.insert(text);
}

void EntryEditing::keypadKey(int index) {
    if (index == Keypad::kBrackets) {
        brackets();
        return;
    }
    writeSelectedText(Keypad::insertedText(index));
    focusEntry();
}

void EntryEditing::brackets() {
    if (entry_.hasSelectedText()) {
        writeSelectedText(QLatin1Char('(') + entry_.selectedText() + QLatin1Char(')'));
    } else {
        entry_.setText(QLatin1Char('(') + entry_.text() + QLatin1Char(')'));
        entry_.end(false);
    }
    focusEntry();
}

void EntryEditing::copy() {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.clear();
    clipboard.setText(entry_.hasSelectedText() ? entry_.selectedText() : result_.text());
    focusEntry();
}

void EntryEditing::cut() {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.clear();
    if (entry_.hasSelectedText()) {
        clipboard.setText(entry_.selectedText());
        writeSelectedText({});
    } else {
        clipboard.setText(entry_.text());
        entry_.clear();
    }
    focusEntry();
}

void EntryEditing::paste() {
    // No text on the clipboard writes an empty text, which removes the selection.
    writeSelectedText(asOneLine(QGuiApplication::clipboard()->text()));
    focusEntry();
}

void EntryEditing::deleteSelection() {
    if (entry_.hasSelectedText()) {
        writeSelectedText({});
    } else {
        entry_.clear();
    }
    result_.clear();
    entry_.setToolTip({});
    focusEntry();
}

void EntryEditing::selectAll() {
    entry_.setSelection(0, static_cast<int>(entry_.text().size()));
}

void EntryEditing::clearList() {
    entry_.clear();
    result_.clear();
    history_.clear();
    focusEntry();
}

void EntryEditing::insertGroup(const QString& caption) {
    writeSelectedText(QLatin1Char('(') + caption + QLatin1Char(')'));
    focusEntry();
}

QString EntryEditing::asOneLine(const QString& text) {
    static const QRegularExpression lineEnds(QStringLiteral("\\r\\n|\\r|\\n"));
    QString line = text;
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    line.replace(lineEnds, QStringLiteral(" "));
    return line;
}

}  // namespace quorvane
