#include "main_window/entry_line_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace quorvane {

EntryLineEdit::EntryLineEdit(QWidget* parent) : LongTextLineEdit(parent) {}

void EntryLineEdit::focusOutEvent(QFocusEvent* event) {
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    const bool caretAtStart = cursorPosition() == start;
    LongTextLineEdit::focusOutEvent(event);
    if (start >= 0 && length > 0 && !hasSelectedText()) {
        // Restored with the caret on the same side, as the user left it.
        if (caretAtStart) {
            setSelection(start + length, -length);
        } else {
            setSelection(start, length);
        }
    }
}

void EntryLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    LongTextLineEdit::keyPressEvent(event);
}

}  // namespace quorvane
