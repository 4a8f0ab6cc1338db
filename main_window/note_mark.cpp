#include "main_window/note_mark.h"

#include <QPainter>
#include <QPainterPath>

#include "window_common/twips.h"

namespace quorvane {

namespace {

constexpr int kSideTwips = 240;
constexpr int kRightGapTwips = 60;

}  // namespace

NoteMark::NoteMark(QWidget& resultPanel) : QAbstractButton(&resultPanel) {
    setObjectName(QStringLiteral("noteMark"));
    setAccessibleName(QStringLiteral("Reading note"));
    // Reached with Ctrl+R (View > Reading Note); the designed tab order stays.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    const int side = pixels(kSideTwips);
    setGeometry(resultPanel.width() - side - pixels(kRightGapTwips),
                (resultPanel.height() - side) / 2, side, side);
    hide();
}

QSize NoteMark::sizeHint() const {
    return {pixels(kSideTwips), pixels(kSideTwips)};
}

void NoteMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(kOutline, 1.5));
    painter.setBrush(isDown() ? kAmber.darker(115) : kAmber);
    painter.drawEllipse(disc);

    // An exclamation mark drawn as shapes, so that it needs no font.
    const qreal w = disc.width();
    const qreal h = disc.height();
    const qreal x = disc.center().x();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSign);
    const qreal barWidth = w * 0.17;
    painter.drawRoundedRect(QRectF(x - barWidth / 2, disc.top() + h * 0.2, barWidth, h * 0.42),
                            barWidth / 2, barWidth / 2);
    const qreal dot = w * 0.18;
    painter.drawEllipse(QRectF(x - dot / 2, disc.top() + h * 0.7, dot, dot));
}

}  // namespace quorvane
