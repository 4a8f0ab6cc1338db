#pragma once

#include <QGroupBox>
#include <optional>

#include "solution/preparation.h"

class QComboBox;

namespace quorvane {

class QuantityField;

// Prepare: the mass (with the amount beside it), the volume and the
// concentration of a solution; the selector says which of mass, volume and
// concentration is calculated from the other two, and the mass or the amount,
// whichever was typed last, stands for the substance.
class PrepareSection : public QGroupBox {
    Q_OBJECT
  public:
    enum class Calculated { Mass, Volume, Concentration };

    explicit PrepareSection(QWidget* parent = nullptr);

    // The molar mass the quantities come from, or none (nothing calculated).
    void setMolarMass(std::optional<double> molarMass, char16_t decimalSep);
    void setCalculated(Calculated calculated);
    Calculated calculated() const;

    // The latest calculation, when every quantity is known.
    const std::optional<solution::Preparation>& preparation() const { return preparation_; }
    // The substance's mass in grams, when known (typed, or calculated).
    std::optional<double> grams() const;

    QuantityField& mass() const { return *mass_; }
    QuantityField& amount() const { return *amount_; }
    QuantityField& volume() const { return *volume_; }
    QuantityField& concentration() const { return *concentration_; }
    QComboBox& selector() const { return *selector_; }
    QList<QuantityField*> fields() const;

  signals:
    // The quantities were calculated again.
    void recalculated();

  private:
    void recalculate();
    QuantityField& calculatedField() const;

    QComboBox* selector_ = nullptr;
    QuantityField* mass_ = nullptr;
    QuantityField* amount_ = nullptr;
    QuantityField* volume_ = nullptr;
    QuantityField* concentration_ = nullptr;
    bool amountTyped_ = false;  // the amount was typed after the mass
    std::optional<double> molarMass_;
    char16_t decimalSep_ = u'.';
    std::optional<solution::Preparation> preparation_;
    std::optional<double> grams_;
};

}  // namespace quorvane
