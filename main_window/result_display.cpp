#include "main_window/result_display.h"

#include <QFrame>
#include <QLabel>

#include "main_window/number_format_panel.h"
#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {

ResultDisplay::ResultDisplay(QWidget& client, const NumberFormatPanel& formats, char16_t decimalSep,
                             const Separators& separators)
    : formats_(formats), decimalSep_(decimalSep), separators_(separators) {
    auto* panel = new QFrame(&client);
    panel->setObjectName(QStringLiteral("picRezultat"));
    panel->setGeometry(twipsRect(125, 120, 3555, 444));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    panel->setPalette(grey);
    panel->setAutoFillBackground(true);
    picRezultat_ = panel;

    lblRezultat_ = new QLabel(QStringLiteral("Quorvane"), panel);
    lblRezultat_->setObjectName(QStringLiteral("lblRezultat"));
    // No accessible name: a label reports only its name when it has one, and
    // what the user must hear is the caption, the result.
    lblRezultat_->setGeometry(twipsRect(0, 65, 3555, 240));
    lblRezultat_->setAlignment(Qt::AlignCenter);
    lblRezultat_->setTextFormat(Qt::PlainText);  // "&" is shown as itself
    lblRezultat_->setFont(sansSerif(9.75, true));
    lblRezultat_->setToolTip(QStringLiteral("Normal / Exponential"));
    // Black, the light scheme's button text, on the panel's fixed grey under
    // any colour scheme.
    QPalette text = lblRezultat_->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    lblRezultat_->setPalette(text);
}

FormattedResult ResultDisplay::inChosenFormat(const std::u16string& workText) const {
    return formatResult(workText, formats_.format(), formats_.decimals(), formats_.thousands(),
                        decimalSep_, separators_);
}

std::u16string ResultDisplay::formatted(const std::u16string& workText) const {
    return inChosenFormat(workText).text;
}

std::u16string ResultDisplay::PokaziRezultat(const std::u16string& workText) {
    const FormattedResult shown = inChosenFormat(workText);
    QFont font = lblRezultat_->font();
    // A number beyond the double range is shown as typed, in the message type (decision 7).
    font.setPointSizeF(shown.isNumber ? kNumberPoints : kMessagePoints);
    lblRezultat_->setFont(font);
    lblRezultat_->setText(QString::fromStdU16String(shown.text));
    // Shown before any further work of the same event.
    lblRezultat_->repaint();
    return shown.text;
}

}  // namespace quorvane
