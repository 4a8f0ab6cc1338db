/*
 * Marks an area with a dynamic property and looks for that mark whenever the application's style
 * draws a caption. keepLeftToRight sets the mark; drawItemText searches the painted widget and its
 * parents for it and adds one text flag before the wrapped style draws. The mark has an effect on
 * captions only while the style set by install is in use.
 */
#include "window_common/left_to_right_text_style.h"

#include <QApplication>
#include <QPainter>
#include <QVariant>
#include <QWidget>

namespace quorvane {

namespace {

constexpr char kKeptLeftToRight[] = "quorvaneKeptLeftToRight";

// A null widget, as from a painter on a pixmap, skips the loop and counts as unmarked.
bool isInAreaKeptLeftToRight(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->property(kKeptLeftToRight).toBool()) return true;
    }
    return false;
}

}  // namespace

void LeftToRightTextStyle::install() {
    QApplication::setStyle(new LeftToRightTextStyle);
}

void LeftToRightTextStyle::keepLeftToRight(QWidget& area) {
    area.setLayoutDirection(Qt::LeftToRight);
    area.setProperty(kKeptLeftToRight, true);
}

void LeftToRightTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                        const QPalette& palette, bool enabled, const QString& text,
                                        QPalette::ColorRole textRole) const {
    // A widget's painter paints on the widget itself.
    if (isInAreaKeptLeftToRight(dynamic_cast<const QWidget*>(painter->device()))) {
        flags |= Qt::TextForceLeftToRight;
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

}  // namespace quorvane
