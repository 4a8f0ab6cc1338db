/*
 * Takes a window lightness below 128, half of Qt's 0 to 255 scale, as dark.
 */
#include "solution_window/mark_colour.h"

namespace quorvane {

QColor markColour(const QPalette& palette) {
    const bool darkWindow = palette.color(QPalette::Window).lightness() < 128;
    return darkWindow ? QColor(255, 138, 128) : QColor(176, 0, 32);
}

}  // namespace quorvane
