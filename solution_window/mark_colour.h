#pragma once

#include <QColor>
#include <QPalette>

namespace quorvane {

// The colour of a field's mark: a dark red on a light window, a light one on a
// dark window, so that the reason stays legible under either colour scheme.
QColor markColour(const QPalette& palette);

}  // namespace quorvane
