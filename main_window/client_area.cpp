#include "main_window/client_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "window_common/left_to_right_text_style.h"
#include "window_common/twips.h"

namespace quorvane {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    // The calculator's face reads left to right in every language, as a
    // keypad does: under a right-to-left language (or -reverse) the widgets
    // keep their places, "(" stays "(" and the entry field, which lies over
    // the history drop-down's left part, leaves its arrow in view. The menu
    // bar follows the language.
    LeftToRightTextStyle::keepLeftToRight(*this);
}

void ClientArea::paintEvent(QPaintEvent*) {
    // Line1, grey and 2 pixels wide, with Line3, white, just below it.
    QPainter painter(this);
    const int width = pixels(7320);
    painter.fillRect(0, 0, width, 2, QColor(128, 128, 128));
    painter.fillRect(0, pixels(10), width, 1, Qt::white);
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    // Taken so that the release of the same button comes here too.
    event->setAccepted(event->button() == Qt::RightButton);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        event->ignore();
        return;
    }
    event->accept();
    emit rightButtonReleased(event->globalPosition().toPoint(),
                             childAt(event->position().toPoint()));
}

}  // namespace quorvane
