#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "solution_window/solution_window.h"

class QAction;
class QWidget;

namespace quorvane {

class Engine;

// View > Solution...: opens the tool window, made at its first use, and keeps
// it following the main window's calculations.
class SolutionCommand : public QObject {
    Q_OBJECT
  public:
    // `entryText` gives the entry of the latest calculation as it stands.
    SolutionCommand(QAction& item, Engine& engine, std::function<QString()> entryText,
                    QWidget& mainWindow);

    void open();
    // After every calculation of the main window (and the last line of a task file).
    void follow();
    // nullptr until the window is first opened.
    SolutionWindow* window() const { return window_; }

  private:
    Engine& engine_;
    std::function<QString()> entryText_;
    QWidget& mainWindow_;
    SolutionWindow* window_ = nullptr;  // a child of the main window
    // The latest calculation whose entry has a composition, for the window
    // now or once it is made.
    std::optional<SolutionSubject> subject_;
};

}  // namespace quorvane
