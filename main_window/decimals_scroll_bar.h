#pragma once

#include <QScrollBar>

namespace quorvane {

// vsbDecimala: a vertical scroll bar whose top end is 15 and bottom end 0, so
// that its up arrow (and the Up key) raises the number of decimals by one.
// A Qt scroll bar keeps its minimum at the top, so it runs from -15 to 0 inside.
// The design's names: docs/glossary.md.
class DecimalsScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    static constexpr int kTop = 15;

    explicit DecimalsScrollBar(QWidget* parent = nullptr);

    int decimals() const { return -value(); }
    void setDecimals(int decimals) { setValue(-decimals); }

  signals:
    // Raised only when the value really changes, like valueChanged.
    void decimalsChanged(int decimals);
};

}  // namespace quorvane
