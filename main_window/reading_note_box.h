#pragma once

#include <QDialog>
#include <QStringList>

namespace quorvane {

// The reading note's box: one sentence per line, each with a button that
// calculates its other reading, and Close.
class ReadingNoteBox : public QDialog {
    Q_OBJECT
  public:
    // One button per sentence, captioned as `buttons` says (the same count).
    ReadingNoteBox(const QStringList& sentences, const QStringList& buttons, QWidget* parent);

  signals:
    // The button of sentence `index` was pressed; the box closes.
    void readingChosen(int index);
};

}  // namespace quorvane
