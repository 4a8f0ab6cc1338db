/*
 * Replaces everything on the clipboard with plain text; a QGuiApplication must already exist.
 */
#include "window_common/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvane {

void putOnClipboard(const QString& text) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.clear();
    clipboard.setText(text);
}

}  // namespace quorvane
