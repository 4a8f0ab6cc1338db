// The commands of the main window that are built on their own: the constants
// panel (View menu) and the task file and history commands (File menu).
#include "main_window/vardelt.h"

namespace quorvane {

// Makes the constants panel on the client area; called before the help panel
// is made, so that the help panel lies over it.
void Vardelt::createConstantsPanel() {}

// mnuConstants_Click: the View menu's four constants items.
void Vardelt::mnuConstants_Click(int) {}

void Vardelt::mnuOpen_Click() {}

void Vardelt::mnuSave_Click() {}

void Vardelt::mnuPrint_Click() {}

}  // namespace quorvane
