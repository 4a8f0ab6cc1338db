#include "pattern_window/pattern_picture.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>

#include "pattern_window/pattern_plot.h"
#include "platform/dialogs.h"

namespace quorvane {
namespace {

QPalette paperColours() {
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 70, 160));
    return palette;
}

// The plot's size on the screen, but no smaller than a legible picture.
QSize pictureSize(const PatternPlot& plot) {
    return plot.size().expandedTo(QSize(640, 360));
}

}  // namespace

std::optional<QString> askForPictureFile(Dialogs& dialogs, QWidget* parent) {
    for (;;) {
        std::optional<QString> name = dialogs.saveFileName(
            parent, QStringLiteral("PNG Picture (*.png)|*.png|SVG Picture (*.svg)|*.svg"), 1);
        if (!name) return name;
        if (QFileInfo(*name).suffix().isEmpty()) *name += QStringLiteral(".png");
        // QFileInfo follows a symbolic link to what it names.
        if (!QFileInfo(*name).isFile()) return name;
        const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(*name).fileName());
        if (dialogs.askYesNo(parent, QStringLiteral("Save Picture"), question)) return name;
    }
}

bool savePatternPicture(const PatternPlot& plot, const QString& fileName) {
    const QSize size = pictureSize(plot);
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(fileName);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Isotope pattern"));
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        painter.setFont(plot.font());
        plot.render(painter, QRectF(QPointF(0, 0), size), paperColours());
        // QSvgGenerator reports no failure to write: look at what is there.
        return painter.end() && QFileInfo(fileName).size() > 0;
    }
    // Twice the pixels, so that the picture stays sharp when printed or scaled.
    constexpr int kScale = 2;
    QImage image(size * kScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kScale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(plot.font());
    plot.render(painter, QRectF(QPointF(0, 0), size), paperColours());
    painter.end();
    return image.save(fileName, "PNG");
}

}  // namespace quorvane
