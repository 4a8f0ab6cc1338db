#include "platform/history_printer.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>
#include <algorithm>

namespace quorvane {

namespace {

// Qt tells only that a job could not start. When the job goes to a file, the
// file itself can say why (a missing folder, no permission).
QString whyNotStarted(const QPrinter& printer) {
    const QString fileName = printer.outputFileName();
    if (!fileName.isEmpty()) {
        QFile probe(fileName);
        const bool existed = probe.exists();
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) return probe.errorString();
        probe.close();
        if (!existed) probe.remove();
    }
    return QStringLiteral("the print job could not be started");
}

QString printerName(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

std::optional<PrintFailure> printDocument(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&printer)) return PrintFailure{printerName(printer), whyNotStarted(printer)};
    painter.setFont(QFont(QStringLiteral("Sans Serif"), 10));

    // Painter coordinates start at the top left of the printable area.
    const QRectF page(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    // A pair longer than the page is wide wraps onto the next rows rather than
    // being cut off; it stays one printed line.
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal rowHeight = painter.fontMetrics().lineSpacing();

    qreal top = 0;
    for (const QString& line : lines) {
        const QRectF room(0, 0, page.width(), page.height());
        const qreal height =
            std::max(rowHeight, painter.boundingRect(room, line, wrapping).height());
        if (top > 0 && top + height > page.height()) {
            if (!printer.newPage()) {
                painter.end();
                return PrintFailure{printerName(printer),
                                    QStringLiteral("the printer did not take a new page")};
            }
            top = 0;
        }
        painter.drawText(QRectF(0, top, page.width(), height), line, wrapping);
        top += height;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return PrintFailure{printerName(printer),
                            QStringLiteral("the printer did not accept the document")};
    }
    return std::nullopt;
}

}  // namespace

QString copyOutputFileName(const QString& fileName, int copy, int copies) {
    if (copies <= 1) return fileName;
    const QFileInfo file(fileName);
    const QString folder = fileName.left(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    QString name = folder + file.completeBaseName() + QLatin1Char('-') + QString::number(copy);
    if (!file.suffix().isEmpty()) name += QLatin1Char('.') + file.suffix();
    return name;
}

std::optional<PrintFailure> printHistory(QPrinter& printer, const QStringList& lines) {
    const int copies = printer.copyCount();
    const QString fileName = printer.outputFileName();
    printer.setCopyCount(1);
    std::optional<PrintFailure> failure;
    for (int copy = 1; copy <= copies && !failure; ++copy) {
        if (!fileName.isEmpty())
            printer.setOutputFileName(copyOutputFileName(fileName, copy, copies));
        failure = printDocument(printer, lines);
    }
    if (!fileName.isEmpty()) printer.setOutputFileName(fileName);
    printer.setCopyCount(copies);
    return failure;
}

}  // namespace quorvane
