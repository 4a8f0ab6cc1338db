#include "main_window/click_watcher.h"

#include <QMouseEvent>
#include <QWidget>

namespace quorvane {

ClickWatcher::ClickWatcher(QWidget& widget) : QObject(&widget), widget_(widget) {
    widget.installEventFilter(this);
}

bool ClickWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                event->accept();
                return true;
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton &&
                    widget_.rect().contains(mouse->position().toPoint())) {
                    emit clicked();
                }
                event->accept();
                return true;
            }
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvane
