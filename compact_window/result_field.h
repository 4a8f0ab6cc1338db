#pragma once

#include "window_common/long_text_line_edit.h"

namespace quorvane {

// The compact window's result field. A result wider than the field is
// painted shortened so that it stays readable as a number (its exponent in
// view, digits of its mantissa left out), with the whole text as the
// field's tooltip and accessible name. Only the painting shortens it: the
// field's text stays whole, and while the field has the focus it shows that
// text for the user to move through and select. A reading note of the result
// is the tooltip too (under the whole text when that is there) and the
// field's accessible description.
// The design's txtRezNovi (docs/glossary.md).
class ResultField : public LongTextLineEdit {
    Q_OBJECT
  public:
    ResultField(QChar decimalSeparator, QWidget* parent = nullptr);

    // What the field paints while it does not have the focus.
    QString paintedText() const { return painted_; }
    // The result's reading note: one sentence a line for the tooltip, and
    // the sentences one blank apart for a screen reader; empty for none.
    void setNote(const QString& lines, const QString& inLine);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRect textArea() const;
    void shorten();

    void showToolTip();

    QChar decimalSeparator_;
    QString painted_;
    QString whole_;  // the whole text, as the tooltip shows it, while shortened
    QString note_;
};

}  // namespace quorvane
