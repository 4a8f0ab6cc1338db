#pragma once

#include <QListWidget>

namespace quorvane {

// The list of constants: a list box that reports a double click anywhere in it
// (also below the last line) and the Enter key, which both insert a value.
// Like a single-selection list box, it keeps its selected line until another
// line is chosen: a click below the last line or a Ctrl+click does not take it
// away, so a double click there inserts the selected value rather than nothing.
// The design's lstConstants (docs/glossary.md).
class ConstantsList : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;

  signals:
    void chosen();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
};

}  // namespace quorvane
