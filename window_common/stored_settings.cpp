/*
 * Opens the settings under one fixed organisation and application name.
 */
#include "window_common/stored_settings.h"

namespace quorvane {

QSettings storedSettings() {
    return QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
}

}  // namespace quorvane
