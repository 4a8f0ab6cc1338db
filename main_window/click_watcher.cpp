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
                event->accept();
                return true;
            case QEvent::MouseButtonDblClick:
                // A double click is one click and a double click: the release
                // that ends it is not a second click.
                endsDoubleClick_ = true;
                event->accept();
                return true;
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton && !endsDoubleClick_ &&
                    widget_.rect().contains(mouse->position().toPoint())) {
                    emit clicked();
                }
                endsDoubleClick_ = false;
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
