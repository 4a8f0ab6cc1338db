/*
 * Passes the calculation request's reads and writes on to the line edit, converting between UTF-16
 * strings and QString. All positions count in the whole text, also while the field shows a part of
 * it. A selection starts at the cursor, so setCaretPosition has to come before setSelectionLength.
 */
#include "window_common/line_edit_entry.h"

#include <algorithm>

#include "window_common/folded_text.h"
#include "window_common/long_text_line_edit.h"

namespace quorvane {

std::u16string LineEditEntry::text() const {
    return lineEdit_.wholeText().toStdU16String();
}

void LineEditEntry::setText(const std::u16string& text) {
    lineEdit_.setWholeText(QString::fromStdU16String(text));
}

// Selecting forwards leaves the cursor at the selection's end, so the cursor alone would not give
// its start.
int LineEditEntry::caretPosition() const {
    return lineEdit_.hasSelectedText() ? lineEdit_.wholeSelectionStart()
                                       : lineEdit_.wholeCursorPosition();
}

void LineEditEntry::setCaretPosition(int position) {
    lineEdit_.setWholeCursorPosition(
        std::clamp(position, 0, static_cast<int>(lineEdit_.wholeText().size())));
}

void LineEditEntry::setSelectionLength(int length) {
    lineEdit_.setWholeSelection(lineEdit_.wholeCursorPosition(), std::max(length, 0));
}

void LineEditEntry::setToolTip(const std::u16string& text) {
    // Only the shown part is converted: a long entry's translation can run to
    // a hundred megabytes, and converting it whole froze the window.
    const std::size_t wanted = LongTextLineEdit::kShownLength + 1;
    // The one character beyond the limit tells shownPart that more follows: of 5000 characters
    // 2049 are converted, and 2048 are shown with an ellipsis.
    const QString beginning =
        QString::fromUtf16(text.data(), static_cast<qsizetype>(std::min(text.size(), wanted)));
    lineEdit_.setToolTip(shownPart(beginning, LongTextLineEdit::kShownLength));
}

void LineEditEntry::giveFocus() {
    lineEdit_.setFocus(Qt::OtherFocusReason);
}

void LineEditEntry::repaintNow() {
    lineEdit_.repaint();
}

}  // namespace quorvane
