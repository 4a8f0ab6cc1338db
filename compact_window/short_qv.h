#pragma once

#include <QWidget>

#include "compact_window/result_field.h"
#include "engine/notes/notes.h"
#include "window_common/long_text_line_edit.h"

class QPushButton;

namespace quorvane {

class CompactHost;
class Engine;
class HistoryRecall;

// The one-line calculator that stands in for the main window while it is hidden.
// Created anew on each opening and destroyed when it closes.
// The design's names it keeps are explained in docs/glossary.md.
class ShortQV : public QWidget {
    Q_OBJECT
  public:
    // Creates and shows the compact window (the caller hides the main window first).
    static ShortQV* open(Engine& engine, CompactHost& host);

    LongTextLineEdit* entry() const { return txtUnosShort_; }
    ResultField* result() const { return txtRezNovi_; }
    QPushButton* equalsButton() const { return cmdJednako_; }

  protected:
    ShortQV(Engine& engine, CompactHost& host);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Takes over the main entry and caret, then shows the window on top of the others.
    void Form_Load();
    void cmdJednako_Click();
    // The result field's tooltip and accessible description: the result's
    // reading note, one sentence a line in the tooltip.
    void showNote(const ReadingNote& note);

    Engine& engine_;
    CompactHost& host_;
    LongTextLineEdit* txtUnosShort_ = nullptr;
    QPushButton* cmdJednako_ = nullptr;
    ResultField* txtRezNovi_ = nullptr;
    HistoryRecall* recall_ = nullptr;
    NoteFinder notes_;
};

}  // namespace quorvane
