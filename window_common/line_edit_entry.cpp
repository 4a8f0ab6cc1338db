#include "window_common/line_edit_entry.h"

#include <QLineEdit>
#include <algorithm>

namespace quorvane {

std::u16string LineEditEntry::text() const {
    return lineEdit_.text().toStdU16String();
}

void LineEditEntry::setText(const std::u16string& text) {
    lineEdit_.setText(QString::fromStdU16String(text));
}

int LineEditEntry::caretPosition() const {
    return lineEdit_.hasSelectedText() ? lineEdit_.selectionStart() : lineEdit_.cursorPosition();
}

void LineEditEntry::setCaretPosition(int position) {
    lineEdit_.setCursorPosition(std::clamp(position, 0, static_cast<int>(lineEdit_.text().size())));
}

void LineEditEntry::setSelectionLength(int length) {
    lineEdit_.setSelection(lineEdit_.cursorPosition(), std::max(length, 0));
}

void LineEditEntry::setToolTip(const std::u16string& text) {
    lineEdit_.setToolTip(QString::fromStdU16String(text));
}

void LineEditEntry::giveFocus() {
    lineEdit_.setFocus(Qt::OtherFocusReason);
}

void LineEditEntry::repaintNow() {
    lineEdit_.repaint();
}

}  // namespace quorvane
