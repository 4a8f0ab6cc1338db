#pragma once

#include <QGroupBox>
#include <optional>

namespace quorvane {

class QuantityField;

// Neat liquid: a density turns the mass of Prepare into the volume of the
// liquid to measure out.
class NeatLiquidSection : public QGroupBox {
    Q_OBJECT
  public:
    explicit NeatLiquidSection(QWidget* parent = nullptr);

    // The substance's mass in grams, when Prepare knows it.
    void setGrams(std::optional<double> grams, char16_t decimalSep);

    QuantityField& density() const { return *density_; }
    QuantityField& volume() const { return *volume_; }
    QList<QuantityField*> fields() const { return {density_, volume_}; }
    // The volume to measure and the density as shown ("278.76 µL",
    // "0.726 g/mL"), when both are known.
    std::optional<std::pair<QString, QString>> shownVolumeAndDensity() const;

  signals:
    void recalculated();

  private:
    void recalculate();

    QuantityField* density_ = nullptr;
    QuantityField* volume_ = nullptr;
    std::optional<double> grams_;
    std::optional<double> litres_;
    char16_t decimalSep_ = u'.';
};

}  // namespace quorvane
