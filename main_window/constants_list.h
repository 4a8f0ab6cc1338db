#pragma once

#include <QListWidget>

namespace quorvane {

// The list of constants: a list box that reports a double click anywhere in it
// (also below the last line) and the Enter key, which both insert a value.
class ConstantsList : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;

  signals:
    void chosen();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorvane
