#include "main_window/decimals_scroll_bar.h"

namespace quorvane {

DecimalsScrollBar::DecimalsScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(-kTop, 0);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this,
            [this](int value) { emit decimalsChanged(-value); });
}

}  // namespace quorvane
