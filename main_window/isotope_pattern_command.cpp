/*
 * Creates the isotope pattern window on the first trigger of the menu item and passes the engine
 * to it on each open() and follow().
 */
#include "main_window/isotope_pattern_command.h"

#include <QAction>

#include "engine/passes/passes.h"
#include "pattern_window/isotope_pattern_window.h"

namespace quorvane {

IsotopePatternCommand::IsotopePatternCommand(QAction& item, Engine& engine, Dialogs& dialogs,
                                             QWidget& mainWindow)
    : QObject(&mainWindow), engine_(engine), dialogs_(dialogs), mainWindow_(mainWindow) {
    connect(&item, &QAction::triggered, this, &IsotopePatternCommand::open);
}

void IsotopePatternCommand::open() {
    if (window_ == nullptr) {
        // A window of its own, closed with the main window.
        window_ = new IsotopePatternWindow(dialogs_, engine_.decimalSep, &mainWindow_);
    }
    // Needed on each open: calculations made before the window existed were skipped by follow().
    window_->follow(engine_);
    window_->open();
}

void IsotopePatternCommand::follow() {
    if (window_ != nullptr) window_->follow(engine_);
}

}  // namespace quorvane
