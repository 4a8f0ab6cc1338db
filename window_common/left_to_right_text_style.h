#pragma once

#include <QProxyStyle>

class QWidget;

namespace quorvane {

// The application's style, with one change: the captions of the widgets in an
// area kept left to right (keepLeftToRight) are drawn left to right, also in a
// right-to-left application (-reverse, or a right-to-left language). Qt draws
// a caption in the application's direction whatever the widget's own, so that
// a key "(" would show ")" there, and a check box laid out right to left for
// the design's sake would read "separator 1000". Everything else is the style's.
class LeftToRightTextStyle : public QProxyStyle {
  public:
    // Wraps the style the application would use (the -style option's, or the desktop's).
    LeftToRightTextStyle() = default;

    // Makes it the application's style; the application owns it.
    static void install();
    // Lays `area` and everything on it out left to right, captions included.
    static void keepLeftToRight(QWidget& area);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

}  // namespace quorvane
