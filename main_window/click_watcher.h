#pragma once

#include <QObject>

class QWidget;

namespace quorvane {

// Makes a picture or panel clickable: a left-button release over it is a
// click. It takes every mouse button's presses and releases, so that a right
// click here does not reach the window's surface and its Insert popup.
class ClickWatcher : public QObject {
    Q_OBJECT
  public:
    explicit ClickWatcher(QWidget& widget);

  signals:
    void clicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& widget_;
    bool endsDoubleClick_ = false;
};

}  // namespace quorvane
