#pragma once

#include <QtGlobal>
#include <string>

#include "engine/numbers/numbers.h"

class QLabel;
class QWidget;

namespace quorvane {

class NumberFormatPanel;

// picRezultat with lblRezultat: the result as shown, in the chosen format.
// The design's names it keeps are explained in docs/glossary.md.
class ResultDisplay {
  public:
    static constexpr qreal kNumberPoints = 12;
    static constexpr qreal kMessagePoints = 10;

    // `decimalSep` is the separator the engine writes, `separators` those the
    // formats write.
    ResultDisplay(QWidget& client, const NumberFormatPanel& formats, char16_t decimalSep,
                  const Separators& separators);

    // Shows the engine's final text: a number in the chosen format in 12-point
    // type, anything else unchanged in 10-point type. Returns the caption.
    std::u16string PokaziRezultat(const std::u16string& workText);
    // A result text as PokaziRezultat would show it, in the chosen format.
    std::u16string formatted(const std::u16string& workText) const;

    QWidget* panel() const { return picRezultat_; }
    QLabel* label() const { return lblRezultat_; }

  private:
    FormattedResult inChosenFormat(const std::u16string& workText) const;

    const NumberFormatPanel& formats_;
    char16_t decimalSep_;
    Separators separators_;
    QWidget* picRezultat_ = nullptr;
    QLabel* lblRezultat_ = nullptr;
};

}  // namespace quorvane
