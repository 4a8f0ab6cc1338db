#include "main_window/entry_editing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "engine/numbers/numbers.h"
#include "main_window/history_lists.h"
#include "main_window/keypad.h"
#include "window_common/clipboard_text.h"
#include "window_common/long_text_line_edit.h"

namespace quorvane {

EntryEditing::EntryEditing(LongTextLineEdit& entry, QLabel& result, HistoryLists& history)
    : entry_(entry), result_(result), history_(history) {}

void EntryEditing::focusEntry() {
    entry_.setFocus(Qt::OtherFocusReason);
}

void EntryEditing::writeSelectedText(const QString& text) {
    entry_.insertWhole(text);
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
        writeSelectedText(QLatin1Char('(') + entry_.wholeSelectedText() + QLatin1Char(')'));
    } else {
        entry_.setWholeText(QLatin1Char('(') + entry_.wholeText() + QLatin1Char(')'));
    }
    focusEntry();
}

void EntryEditing::copy() {
    putOnClipboard(entry_.hasSelectedText() ? entry_.wholeSelectedText() : result_.text());
    focusEntry();
}

void EntryEditing::copyValue(const std::u16string& workText, char16_t decimalSep) {
    // Delete empties the caption; before the first calculation there is no result.
    if (!result_.text().isEmpty() && !workText.empty()) {
        putOnClipboard(isNumberText(workText, decimalSep) ? QString::fromStdU16String(workText)
                                                          : result_.text());
    }
    focusEntry();
}

void EntryEditing::cut() {
    if (entry_.hasSelectedText()) {
        putOnClipboard(entry_.wholeSelectedText());
        writeSelectedText({});
    } else {
        putOnClipboard(entry_.wholeText());
        entry_.clear();
    }
    focusEntry();
}

void EntryEditing::paste() {
    // No text on the clipboard writes an empty text, which removes the selection.
    entry_.pasteText(QGuiApplication::clipboard()->text());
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
    entry_.selectAll();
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

}  // namespace quorvane
