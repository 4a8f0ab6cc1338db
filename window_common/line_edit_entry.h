#pragma once

#include "engine/passes/passes.h"

namespace quorvane {

class LongTextLineEdit;

// Lets the calculation request work on an entry field: its whole text, and
// positions in the whole text.
class LineEditEntry : public EntryField {
  public:
    explicit LineEditEntry(LongTextLineEdit& lineEdit) : lineEdit_(lineEdit) {}

    std::u16string text() const override;
    void setText(const std::u16string& text) override;
    // The start of the selection when there is one, as the request expects.
    int caretPosition() const override;
    void setCaretPosition(int position) override;
    void setSelectionLength(int length) override;
    // The translation, as much of it as a screen shows.
    void setToolTip(const std::u16string& text) override;
    void giveFocus() override;
    void repaintNow() override;

  private:
    LongTextLineEdit& lineEdit_;
};

}  // namespace quorvane
