#pragma once

#include <QGroupBox>
#include <array>

#include "engine/numbers/numbers.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvane {

class DecimalsScrollBar;

// frmNumber: the choice of number format for the result, over the keypad.
// The settings are the states of its widgets; a change of any of them
// raises `changed` so that the window shows the last result again.
// The design's names it keeps are explained in docs/glossary.md.
class NumberFormatPanel : public QGroupBox {
    Q_OBJECT
  public:
    static constexpr int kMaxDecimals = 12;

    explicit NumberFormatPanel(QWidget* parent);

    NumberFormat format() const;
    // The decimals in effect: the last whole number from 0 to 12 the decimals
    // text held (a text that holds none is ignored until it does).
    int decimals() const { return decimals_; }
    bool thousands() const;

    QRadioButton* option(int index) const { return optNumber_[index]; }
    QLineEdit* decimalsText() const { return txtDecimala_; }
    DecimalsScrollBar* decimalsBar() const { return vsbDecimala_; }
    QCheckBox* separatorBox() const { return chkTisuca_; }
    QLabel* decimalsLabel() const { return lblDecimala_; }
    QPushButton* closeButton() const { return cmdHide_; }

  signals:
    void changed();
    // cmdHide_Click
    void closeClicked();

  private:
    void optNumber_Click(int index);
    void chkTisuca_Click();
    void txtDecimala_Change();
    void vsbDecimala_Change(int decimals);
    bool heldAtTwo() const;

    std::array<QRadioButton*, 3> optNumber_{};
    QLabel* lblDecimala_ = nullptr;
    QLineEdit* txtDecimala_ = nullptr;
    DecimalsScrollBar* vsbDecimala_ = nullptr;
    QCheckBox* chkTisuca_ = nullptr;
    QFrame* shape1_ = nullptr;
    QPushButton* cmdHide_ = nullptr;
    int decimals_ = 2;
};

}  // namespace quorvane
