#include "main_window/logo_label.h"

#include <QEvent>

#include "main_window/program_icon.h"

namespace quorvane {

LogoLabel::LogoLabel(QWidget* parent) : QLabel(parent) {
    drawForScreen();
}

bool LogoLabel::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            drawForScreen();
            break;
        default:
            break;
    }
    return QLabel::event(event);
}

void LogoLabel::drawForScreen() {
    const qreal ratio = devicePixelRatioF();
    if (pixmap().isNull() || pixmap().devicePixelRatio() != ratio) setPixmap(programLogo(ratio));
}

}  // namespace quorvane
