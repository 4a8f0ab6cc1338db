#include "main_window/program_icon.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures are compiled into the library; a static library needs its
// resources registered by hand, outside any namespace.
static void registerPictures() {
    Q_INIT_RESOURCE(main_window);
}

namespace quorvane {

namespace {

void ensurePictures() {
    static const bool registered = (registerPictures(), true);
    (void)registered;
}

}  // namespace

QIcon programIcon() {
    ensurePictures();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/quorvane/icons/%1/quorvane.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

QPixmap programLogo(qreal devicePixelRatio) {
    ensurePictures();
    QSvgRenderer drawing(QStringLiteral(":/quorvane/logo.svg"));
    QPixmap logo(kLogoSize * devicePixelRatio);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    painter.end();
    logo.setDevicePixelRatio(devicePixelRatio);
    return logo;
}

}  // namespace quorvane
