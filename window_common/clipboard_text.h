#pragma once

#include <QString>

namespace quorvane {

// Puts `text` on the clipboard in place of whatever it held, every other
// format included.
void putOnClipboard(const QString& text);

}  // namespace quorvane
