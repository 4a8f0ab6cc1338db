#pragma once

#include <QSettings>

namespace quorvane {

// Where the window's stored settings live: organisation and application
// "Quorvane" (~/.config/Quorvane/Quorvane.conf). Only settings beyond the
// design's are stored; the design's own last until the program ends.
inline QSettings storedSettings() {
    return QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
}

}  // namespace quorvane
