#pragma once

#include <QGroupBox>
#include <optional>

#include "solution/preparation.h"

class QComboBox;
class QLabel;

namespace quorvane {

class QuantityField;

// Dilution: C1·V1 = C2·V2, the stock (C1, V1) and the solution made of it
// (C2, V2); three are typed and the selector says which is calculated.
class DilutionSection : public QGroupBox {
    Q_OBJECT
  public:
    explicit DilutionSection(QWidget* parent = nullptr);

    // The molar mass for concentrations of both kinds (by amount and by mass),
    // or none.
    void setMolarMass(std::optional<double> molarMass, char16_t decimalSep);
    void setCalculated(solution::DilutionPart part);

    QuantityField& c1() const { return *fields_[0]; }
    QuantityField& v1() const { return *fields_[1]; }
    QuantityField& c2() const { return *fields_[2]; }
    QuantityField& v2() const { return *fields_[3]; }
    QComboBox& selector() const { return *selector_; }
    QList<QuantityField*> fields() const;
    // Says so when C2 comes out above C1.
    QString note() const;

  private:
    void recalculate();
    solution::DilutionPart calculated() const;

    QComboBox* selector_ = nullptr;
    QuantityField* fields_[4] = {};
    QLabel* note_ = nullptr;
    std::optional<double> molarMass_;
    char16_t decimalSep_ = u'.';
};

}  // namespace quorvane
