#include "pattern_window/pattern_picture.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>

#include "pattern_window/pattern_plot.h"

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

QString savePatternPicture(const PatternPlot& plot, const QString& fileName) {
    const QSize size = pictureSize(plot);
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(fileName);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Isotope pattern"));
        QPainter painter;
        if (!painter.begin(&svg)) return {};
        painter.setFont(plot.font());
        plot.render(painter, QRectF(QPointF(0, 0), size), paperColours());
        if (!painter.end()) return {};
        // QSvgGenerator reports no failure to write: look at what is there.
        return QFileInfo(fileName).size() > 0 ? fileName : QString();
    }
    const QString name =
        QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".png") : fileName;
    // Twice the pixels, so that the picture stays sharp when printed or scaled.
    constexpr int kScale = 2;
    QImage image(size * kScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kScale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(plot.font());
    plot.render(painter, QRectF(QPointF(0, 0), size), paperColours());
    painter.end();
    return image.save(name, "PNG") ? name : QString();
}

}  // namespace quorvane
