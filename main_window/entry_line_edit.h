#pragma once

#include <QLineEdit>

namespace quorvane {

// The entry field. A plain line edit drops its selection when the focus
// leaves it, yet the bracket key, Copy, Cut and the constants panel act on
// the selection after a click elsewhere; this one keeps it.
class EntryLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit EntryLineEdit(QWidget* parent = nullptr);

  signals:
    // Enter or Return typed in the field.
    void enterPressed();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorvane
