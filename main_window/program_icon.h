#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace quorvane {

// The application icon: an orange and red spiral glowing on black.
QIcon programIcon();

// The maker's logo shown by imgBelko, 28 x 35 pixels, drawn from its SVG
// drawing with `devicePixelRatio` device pixels to a pixel, so that it stays
// sharp on a scaled screen.
inline constexpr QSize kLogoSize{28, 35};
QPixmap programLogo(qreal devicePixelRatio = 1.0);

}  // namespace quorvane
