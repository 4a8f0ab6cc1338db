#pragma once

#include <QGroupBox>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace quorvane {

// frmHelp: the usage notes, over the whole client area of the wide window.
// The design's names it keeps are explained in docs/glossary.md.
class HelpPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit HelpPanel(QWidget* parent);

    // The notes as the panel first shows them: lines joined by CR LF, with a
    // CR LF after the last.
    static QString helpText();

    QPlainTextEdit* text() const { return txtHelp_; }
    QPushButton* closeButton() const { return cmdHelp_; }

  signals:
    // cmdHelp_Click
    void closeClicked();

  private:
    QPlainTextEdit* txtHelp_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
};

}  // namespace quorvane
