#include "main_window/constants_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvane {

void ConstantsList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit chosen();
}

void ConstantsList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit chosen();
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace quorvane
