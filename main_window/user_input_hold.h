#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace quorvane {

// While it lives, the keyboard and the mouse reach no window of the program but
// the one let through (a progress dialog with its Cancel): what a modal dialog
// does, for the time before there is one. Input that comes meanwhile is
// dropped, as a modal dialog drops it. Closing a window is no input here: it
// still ends the program.
class UserInputHold : public QObject {
  public:
    UserInputHold();
    ~UserInputHold() override;
    UserInputHold(const UserInputHold&) = delete;
    UserInputHold& operator=(const UserInputHold&) = delete;

    // `window` and everything in it take input again.
    void letThrough(QWidget* window) { letThrough_ = window; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    bool isLetThrough(const QObject* receiver) const;

    QPointer<QWidget> letThrough_;
};

}  // namespace quorvane
