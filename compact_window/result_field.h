#pragma once

#include "window_common/long_text_line_edit.h"

namespace quorvane {

// The compact window's result field. A result wider than the field is
// painted shortened so that it stays readable as a number (its exponent in
// view, digits of its mantissa left out), with the whole text as the
// field's tooltip and accessible name. Only the painting shortens it: the
// field's text stays whole, and while the field has the focus it shows that
// text for the user to move through and select.
// The design's txtRezNovi (docs/glossary.md).
class ResultField : public LongTextLineEdit {
    Q_OBJECT
  public:
    ResultField(QChar decimalSeparator, QWidget* parent = nullptr);

    // What the field paints while it does not have the focus.
    QString paintedText() const { return painted_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRect textArea() const;
    void shorten();

    QChar decimalSeparator_;
    QString painted_;
};

}  // namespace quorvane
