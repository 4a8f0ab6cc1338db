#pragma once

#include "engine/entry_field.h"

class QLineEdit;

namespace quorvane {

// Lets the calculation request work on a QLineEdit.
class LineEditEntry : public EntryField {
  public:
    explicit LineEditEntry(QLineEdit& lineEdit) : lineEdit_(lineEdit) {}

    std::u16string text() const override;
    void setText(const std::u16string& text) override;
    // The start of the selection when there is one, as the request expects.
    int caretPosition() const override;
    void setCaretPosition(int position) override;
    void setSelectionLength(int length) override;
    void setToolTip(const std::u16string& text) override;
    void giveFocus() override;
    void repaintNow() override;

  private:
    QLineEdit& lineEdit_;
};

}  // namespace quorvane
