#pragma once

#include <QLineEdit>
#include <functional>

#include "window_common/folded_text.h"

namespace quorvane {

// An entry field for texts of any length that lays out no more than a
// screenful of its text: a text longer than `kShownLength` characters is
// held whole beside the line edit, which shows the part around the caret
// with an ellipsis for what it leaves out (QLineEdit lays out its whole text
// at every change, seconds for a line of megabytes). Typing and the line
// edit's own editing change the whole text as they change the part shown;
// the clipboard (Copy, Cut, Paste, middle-click, a drop) takes and gives
// whole texts.
//
// Pasted text that holds line breaks is taken line by line, as a task file:
// the first line is pasted as usual and calculated, then each further
// non-empty line is set as the entry and calculated in turn.
class LongTextLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    // More characters than the widest screen shows on one line of the field.
    static constexpr int kShownLength = 2048;

    explicit LongTextLineEdit(QWidget* parent = nullptr);

    QString wholeText() const { return folded_.whole(); }
    // Sets the text with the caret at its end.
    void setWholeText(const QString& text);
    // Replaces the selection by `text`, or inserts it at the caret; the caret
    // ends after it with nothing selected.
    void insertWhole(const QString& text);
    QString wholeSelectedText() const;
    int wholeCursorPosition() const;
    // The start of the selection, or -1 when nothing is selected.
    int wholeSelectionStart() const;
    void setWholeCursorPosition(int position);
    void setWholeSelection(int start, int length);

    // What a pasted line is calculated with; without it, line breaks in
    // pasted text become blanks.
    void setLineCalculation(std::function<void()> calculate);
    // Pastes `text` at the caret or over the selection (Edit > Paste).
    void pasteText(const QString& text);

  signals:
    // The whole text changed, by an edit or by code.
    void wholeTextChanged(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void takeShownEdit(const QString& shown);
    // Puts the shown part into the line edit, with the caret at `wholeCaret`.
    void showPart(int wholeCaret);
    void copyWhole();
    void cutWhole();

    FoldedText folded_{kShownLength};
    bool showing_ = false;  // the line edit's text is being set from `folded_`
    std::function<void()> calculate_;
};

}  // namespace quorvane
