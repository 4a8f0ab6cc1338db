#include "main_window/number_format_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "main_window/decimals_scroll_bar.h"
#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {

namespace {

// Where the desktop's sans-serif is wider than the design's font, a caption
// would be cut off: the widget then grows to the left, keeping its right
// edge next to the widget it labels.
void growLeftToFit(QWidget& widget) {
    const int missing = widget.sizeHint().width() - widget.width();
    if (missing > 0) widget.setGeometry(widget.geometry().adjusted(-missing, 0, 0, 0));
}

const char* const kOptionCaptions[] = {"General", "Scientific", "Automatic"};
constexpr int kOptionTops[] = {375, 712, 1050};

}  // namespace

NumberFormatPanel::NumberFormatPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Number format "), parent) {
    setObjectName(QStringLiteral("frmNumber"));
    setGeometry(twipsRect(30, 1510, 3750, 2160));
    setFont(sansSerif(8.25));
    // An opaque frame: the keypad under it does not show through.
    setAutoFillBackground(true);
    // The caption is yellow; what the frame holds keeps the window's colours,
    // set role by role so that the frame's yellow does not pass down to them.
    // Group by group, so that a disabled widget keeps its greyed text.
    QPalette normal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            normal.setColor(group, role, normal.color(group, role));
        }
    }
    QPalette yellow = normal;
    yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
    yellow.setColor(QPalette::Text, QColor(255, 255, 0));
    setPalette(yellow);

    shape1_ = new QFrame(this);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setGeometry(twipsRect(150, 270, 3465, 1185));
    shape1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape1_->setLineWidth(1);
    QPalette black = normal;
    black.setColor(QPalette::WindowText, Qt::black);
    shape1_->setPalette(black);
    shape1_->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kOptionCaptions[i]), this);
        option->setObjectName(QStringLiteral("optNumber_%1").arg(i));
        option->setGeometry(twipsRect(300, kOptionTops[i], 1215, 285));
        option->setPalette(normal);
        optNumber_[i] = option;
    }
    optNumber_[2]->setChecked(true);

    lblDecimala_ = new QLabel(QStringLiteral("Decimal places:"), this);
    lblDecimala_->setObjectName(QStringLiteral("lblDecimala"));
    lblDecimala_->setGeometry(twipsRect(1620, 480, 1185, 255));
    lblDecimala_->setPalette(normal);

    txtDecimala_ = new QLineEdit(QStringLiteral("2"), this);
    txtDecimala_->setObjectName(QStringLiteral("txtDecimala"));
    txtDecimala_->setAccessibleName(QStringLiteral("Decimal places"));
    txtDecimala_->setGeometry(twipsRect(2820, 420, 350, 330));
    txtDecimala_->setAlignment(Qt::AlignCenter);
    txtDecimala_->setFont(windowFont());
    txtDecimala_->setPalette(normal);
    lblDecimala_->setBuddy(txtDecimala_);

    vsbDecimala_ = new DecimalsScrollBar(this);
    vsbDecimala_->setObjectName(QStringLiteral("vsbDecimala"));
    vsbDecimala_->setAccessibleName(QStringLiteral("Decimal places"));
    vsbDecimala_->setGeometry(twipsRect(3180, 420, 285, 330));
    vsbDecimala_->setDecimals(2);
    vsbDecimala_->setFocusPolicy(Qt::TabFocus);
    vsbDecimala_->setPalette(normal);

    chkTisuca_ = new QCheckBox(QStringLiteral("1000 separator"), this);
    chkTisuca_->setObjectName(QStringLiteral("chkTisuca"));
    chkTisuca_->setGeometry(twipsRect(2040, 990, 1395, 315));
    // The box stands to the right of its caption.
    chkTisuca_->setLayoutDirection(Qt::RightToLeft);
    chkTisuca_->setPalette(normal);
    growLeftToFit(*chkTisuca_);
    growLeftToFit(*lblDecimala_);

    cmdHide_ = new QPushButton(QStringLiteral("Clos&e"), this);
    cmdHide_->setObjectName(QStringLiteral("cmdHide"));
    cmdHide_->setGeometry(twipsRect(1440, 1620, 885, 350));
    cmdHide_->setPalette(normal);

    for (QWidget* decimalsWidget :
         std::initializer_list<QWidget*>{lblDecimala_, txtDecimala_, vsbDecimala_, chkTisuca_}) {
        decimalsWidget->setEnabled(false);
    }
    hide();

    for (int i = 0; i < 3; ++i) {
        connect(optNumber_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked) optNumber_Click(i);
        });
    }
    connect(chkTisuca_, &QCheckBox::toggled, this, &NumberFormatPanel::chkTisuca_Click);
    connect(txtDecimala_, &QLineEdit::textChanged, this, &NumberFormatPanel::txtDecimala_Change);
    connect(vsbDecimala_, &DecimalsScrollBar::decimalsChanged, this,
            &NumberFormatPanel::vsbDecimala_Change);
    connect(cmdHide_, &QPushButton::clicked, this, &NumberFormatPanel::closeClicked);
}

NumberFormat NumberFormatPanel::format() const {
    if (optNumber_[0]->isChecked()) return NumberFormat::General;
    if (optNumber_[1]->isChecked()) return NumberFormat::Scientific;
    return NumberFormat::Automatic;
}

bool NumberFormatPanel::thousands() const {
    return chkTisuca_->isChecked();
}

bool NumberFormatPanel::heldAtTwo() const {
    return thousands() && format() == NumberFormat::General;
}

void NumberFormatPanel::optNumber_Click(int index) {
    const auto chosen = static_cast<NumberFormat>(index);
    const bool decimalsApply = chosen != NumberFormat::Automatic;
    txtDecimala_->setEnabled(decimalsApply);
    lblDecimala_->setEnabled(decimalsApply);
    vsbDecimala_->setEnabled(decimalsApply);
    chkTisuca_->setEnabled(chosen == NumberFormat::General);
    if (chosen == NumberFormat::General && thousands()) {
        txtDecimala_->setText(QStringLiteral("2"));
        lblDecimala_->setEnabled(false);
    }
    emit changed();
}

void NumberFormatPanel::chkTisuca_Click() {
    if (thousands()) {
        txtDecimala_->setText(QStringLiteral("2"));
        lblDecimala_->setEnabled(false);
    } else {
        lblDecimala_->setEnabled(true);
    }
    emit changed();
}

// Re-entered from its own setText calls and through the scroll bar, which
// writes the text back: the chain settles because each widget reports a
// change only when its value really changes, and both end on one number.
void NumberFormatPanel::txtDecimala_Change() {
    const std::optional<int> typed = readDecimalsText(txtDecimala_->text().toStdU16String());
    if (typed && *typed > kMaxDecimals) {
        txtDecimala_->setText(QString::number(kMaxDecimals));
    }
    // What the text holds now, after any inner round of this chain. A text
    // that holds no whole number (empty while retyping, letters, a negative
    // number) changes nothing until it does (decision 12).
    if (const std::optional<int> held = readDecimalsText(txtDecimala_->text().toStdU16String())) {
        decimals_ = std::min(*held, kMaxDecimals);
        vsbDecimala_->setDecimals(decimals_);
    }
    if (heldAtTwo()) txtDecimala_->setText(QStringLiteral("2"));
    emit changed();
}

void NumberFormatPanel::vsbDecimala_Change(int decimals) {
    txtDecimala_->setText(QString::number(decimals));
}

}  // namespace quorvane
