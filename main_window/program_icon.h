#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorvane {

// The application icon: an orange and red spiral glowing on black.
QIcon programIcon();
// The maker's logo shown by imgBelko, 28 x 35 pixels.
QPixmap programLogo();

}  // namespace quorvane
