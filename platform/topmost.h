#pragma once

class QWidget;

namespace quorvane {

// Puts a shown window into or out of the band of windows that stay on top,
// without moving, resizing or activating it. Changes the flag on the native
// window (windowHandle()), because QWidget::setWindowFlag re-creates and
// re-shows the window: a new native window, focus lost, position reset.
void setStaysOnTop(QWidget& window, bool onTop);

}  // namespace quorvane
