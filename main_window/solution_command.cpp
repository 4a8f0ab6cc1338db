#include "main_window/solution_command.h"

#include <QAction>

#include "engine/passes/passes.h"
#include "solution_window/solution_window.h"

namespace quorvane {

SolutionCommand::SolutionCommand(QAction& item, Engine& engine, std::function<QString()> entryText,
                                 QWidget& mainWindow)
    : QObject(&mainWindow),
      engine_(engine),
      entryText_(std::move(entryText)),
      mainWindow_(mainWindow) {
    connect(&item, &QAction::triggered, this, &SolutionCommand::open);
}

void SolutionCommand::open() {
    if (window_ == nullptr) {
        // A window of its own, closed with the main window.
        window_ = new SolutionWindow(engine_.decimalSep, &mainWindow_);
        if (subject_) window_->showSubject(*subject_);
    }
    window_->open();
}

void SolutionCommand::follow() {
    // Any other entry leaves the substance as it was.
    std::optional<SolutionSubject> subject = solutionSubjectOf(engine_, entryText_());
    if (!subject) return;
    subject_ = std::move(subject);
    if (window_ != nullptr) window_->showSubject(*subject_);
}

}  // namespace quorvane
