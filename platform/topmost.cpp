#include "platform/topmost.h"

#include <QWidget>
#include <QWindow>

namespace quorvane {

void setStaysOnTop(QWidget& window, bool onTop) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    // Tells the widget without touching the native window, so that a later
    // show or re-creation keeps the band the user chose.
    window.overrideWindowFlags(flags);
    // Once a native window exists, change it in place: on X11 this sends the
    // _NET_WM_STATE_ABOVE request of a mapped window to the window manager,
    // which keeps the window's place and size and does not activate it. Before
    // that, the flag above is taken over when the native window is made.
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

}  // namespace quorvane
