#pragma once

#include <QRect>
#include <QtGlobal>

namespace quorvane {

// The windows are laid out in twips; at 96 dots per inch a pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;

constexpr int pixels(int twips) {
    return qRound(static_cast<double>(twips) / kTwipsPerPixel);
}

// A place and size in twips (Left, Top, Width x Height) in pixels.
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

}  // namespace quorvane
