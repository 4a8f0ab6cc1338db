#pragma once

namespace quorvane {

// The names the desktop knows the program by: the application and
// organisation names that the settings are stored under, the desktop entry
// that a dock links the window to (WM_CLASS "quorvane", "Quorvane" on X11,
// the desktop file name on Wayland), and the version.
void setProgramIdentity();

}  // namespace quorvane
