#pragma once

#include "window_common/long_text_line_edit.h"

namespace quorvane {

// The main window's entry field. A plain line edit drops its selection when
// the focus leaves it, yet the bracket key, Copy, Cut and the constants panel
// act on the selection after a click elsewhere; this one keeps it.
// The design's txtUnosFormule (docs/glossary.md).
class EntryLineEdit : public LongTextLineEdit {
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
