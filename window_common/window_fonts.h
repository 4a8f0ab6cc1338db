#pragma once

#include <QFont>

namespace quorvane {

// "MS Sans Serif" where it is installed, otherwise the desktop's plain
// sans-serif, in the given point size.
QFont sansSerif(qreal pointSize, bool bold = false);

// The font of widgets that name none of their own.
inline QFont windowFont() {
    return sansSerif(9.75);
}

}  // namespace quorvane
