// The main window's side of the constants panel (View menu) and of the task
// file and history commands (File menu), which are classes of their own.
#include "main_window/composition_panel.h"
#include "main_window/constants_panel.h"
#include "main_window/entry_line_edit.h"
#include "main_window/exact_mass_panel.h"
#include "main_window/history_file_commands.h"
#include "main_window/history_lists.h"
#include "main_window/main_menus.h"
#include "main_window/result_display.h"
#include "main_window/vardelt.h"
#include "window_common/line_edit_entry.h"

#include <memory>

namespace quorvane {

// Makes the constants panel on the client area; called before the help panel
// is made, so that the help panel lies over it.
void Vardelt::createConstantsPanel() {
    constants_ = new ConstantsPanel(*client(), menus_->mnuConstants, engine_, dialogs_, *this);
    // Over the constants panel, beneath the help panel.
    composition_ =
        new CompositionPanel(*client(), *menus_->mnuComposition, engine_, *this, *constants_);
    exactMass_ = new ExactMassPanel(*client(), *menus_->mnuExactMass, engine_, *this, *constants_);
    fileCommands_ = std::make_unique<HistoryFileCommands>(*this, dialogs_);
}

// mnuConstants_Click: the View menu's four constants items.
void Vardelt::mnuConstants_Click(int index) {
    composition_->dismiss();
    exactMass_->dismiss();
    constants_->choose(index);
}

void Vardelt::mnuOpen_Click() {
    // The run writes its last entry into the entry field when it ends.
    auto entryField = std::make_shared<LineEditEntry>(*txtUnosFormule_);
    const DisplayAction display = [this](const std::u16string& workText) {
        return display_->PokaziRezultat(workText);
    };
    // The callback holds the entry field for as long as the run lasts.
    fileCommands_->open(TaskFileTarget{engine_, *entryField, display, *history_},
                        [this, entryField](const TaskFileRun& run) { followTaskFile(run); });
}

// What follows each typed request, here once for the last line.
void Vardelt::followTaskFile(const TaskFileRun& run) {
    if (run.linesCalculated > 0) followRequest(run.lastEntry);
}

bool Vardelt::taskFileUnderWay() const {
    return fileCommands_->taskFileUnderWay();
}

void Vardelt::mnuSave_Click() {
    fileCommands_->saveAs(history_->pairs());
}

void Vardelt::mnuPrint_Click() {
    fileCommands_->print(history_->pairs());
}

}  // namespace quorvane
