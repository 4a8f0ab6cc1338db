#pragma once

#include <QSettings>

namespace quorvane {

// Where the windows store the settings they keep for the next start: the file
// of organisation and application "Quorvane" (~/.config/Quorvane/Quorvane.conf).
QSettings storedSettings();

}  // namespace quorvane
