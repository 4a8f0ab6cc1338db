#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace quorvane {

class Dialogs;
class Engine;
class IsotopePatternWindow;

// View > Isotope Pattern...: opens the tool window, made at its first use, and
// keeps it following the main window's calculations.
class IsotopePatternCommand : public QObject {
    Q_OBJECT
  public:
    IsotopePatternCommand(QAction& item, Engine& engine, Dialogs& dialogs, QWidget& mainWindow);

    void open();
    // After every calculation of the main window.
    void follow();
    // nullptr until the window is first opened.
    IsotopePatternWindow* window() const { return window_; }

  private:
    Engine& engine_;
    Dialogs& dialogs_;
    QWidget& mainWindow_;
    IsotopePatternWindow* window_ = nullptr;  // a child of the main window
};

}  // namespace quorvane
