/*
 * Paints a shortened form of a long result while the focus is elsewhere and leaves the field's
 * stored text alone. shorten() prepares the painted text when the text, size, font or style
 * changes, and paintEvent() only chooses between that and the normal painting. The tooltip joins
 * two parts set at different times, the whole text and the note, so a change of either rebuilds
 * it.
 */
#include "compact_window/result_field.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "compact_window/result_elision.h"
#include "window_common/folded_text.h"

namespace quorvane {

namespace {

// The blank QLineEdit leaves on each side of its text.
constexpr int kLineEditMargin = 2;

}  // namespace

ResultField::ResultField(QChar decimalSeparator, QWidget* parent)
    : LongTextLineEdit(parent), decimalSeparator_(decimalSeparator) {
    connect(this, &LongTextLineEdit::wholeTextChanged, this, &ResultField::shorten);
}

QRect ResultField::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Removing the margins a line edit keeps makes the width measured for shortening the same as
    // the width painted into.
    return contents.marginsRemoved(textMargins()).adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

void ResultField::shorten() {
    // A text of megabytes is shortened from the part of it the field holds.
    const QString shown = text();
    painted_ = elideResult(shown, fontMetrics(), textArea().width(), decimalSeparator_);
    // The comparison is with the whole text, so a text the field holds only in part counts as
    // shortened even if that part fits.
    const bool shortened = painted_ != wholeText();
    const QString whole = shownPart(wholeText(), kShownLength);
    // An empty whole_ means that nothing was cut, and showToolTip() then leaves the result out of
    // the tooltip.
    whole_ = shortened ? whole : QString();
    showToolTip();
    setAccessibleName(shortened ? whole : QStringLiteral("Result"));
    update();
}

void ResultField::setNote(const QString& lines, const QString& inLine) {
    note_ = lines;
    setAccessibleDescription(inLine);
    showToolTip();
}

void ResultField::showToolTip() {
    if (whole_.isEmpty() || note_.isEmpty()) {
        // At least one of the two is empty here, so joining them gives the other alone, or no
        // tooltip.
        setToolTip(whole_ + note_);
    } else {
        setToolTip(whole_ + QLatin1Char('\n') + note_);
    }
}

void ResultField::paintEvent(QPaintEvent* event) {
    // With the focus, the base class has to paint, as it draws the caret and the selection over
    // the real text.
    if (hasFocus() || painted_ == text()) {
        LongTextLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // In the field's own direction, not the application's: "-3.4…" stays a number.
    painter.setLayoutDirection(layoutDirection());
    painter.drawText(textArea(), int(alignment()), painted_);
}

void ResultField::resizeEvent(QResizeEvent* event) {
    LongTextLineEdit::resizeEvent(event);
    shorten();
}

void ResultField::changeEvent(QEvent* event) {
    LongTextLineEdit::changeEvent(event);
    // The base class has handled the event first, so the measuring uses the new font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) shorten();
}

}  // namespace quorvane
