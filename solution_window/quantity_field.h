#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "solution/quantity_text.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace quorvane {

// One quantity of the Solution window: a number field, a unit selector (or a
// fixed unit) and the mark that says why a typed value cannot be used. A field
// is typed or calculated; a calculated one is read-only and shows a result.
class QuantityField : public QObject {
    Q_OBJECT
  public:
    // `caption` with its access key ("&Mass"); `key` names the field's stored
    // unit. With `fixedUnit` the field has no selector and shows that unit.
    QuantityField(solution::Quantity quantity, const QString& caption, const QString& key,
                  QWidget& parent);
    QuantityField(const QString& fixedUnit, const QString& caption, const QString& key,
                  QWidget& parent);

    // The width of the caption column in `widget`'s font, the same in every part.
    static int captionWidth(const QWidget& widget);
    // Its caption, field, unit and mark in one row of `grid`.
    void addToGrid(QGridLayout& grid, int row);

    // The typed value: nothing while the field is empty, nothing and a mark
    // with the reason when it holds no positive number.
    std::optional<solution::TypedQuantity> read(char16_t decimalSep);
    // The same for a field without a unit.
    std::optional<double> readNumber(char16_t decimalSep);

    // Shows `baseValue` in the chosen unit to six significant digits, or
    // nothing; clears the mark.
    void showBaseValue(std::optional<double> baseValue, char16_t decimalSep);
    void setCalculated(bool calculated);
    bool isCalculated() const { return calculated_; }
    void mark(const QString& reason);
    void clearMark();
    QString markText() const;

    const solution::Unit& unit() const;
    // The unit's name, or the fixed unit.
    QString unitName() const;
    // Chooses the unit of that name, if the field has it.
    void chooseUnit(const QString& name);
    // The field's text and unit as shown: "250 mL".
    QString shownText() const;

    QLineEdit& edit() const { return *edit_; }
    QComboBox* unitSelector() const { return units_; }
    const QString& key() const { return key_; }

  signals:
    // The user typed into the field.
    void edited();
    // The user chose another unit.
    void unitChosen();

  private:
    void build(const QString& caption, QWidget& parent);

    std::optional<solution::Quantity> quantity_;
    QString key_;
    QString name_;  // the caption without its access key, for a screen reader
    QLabel* caption_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QComboBox* units_ = nullptr;
    QLabel* fixedUnit_ = nullptr;
    QLabel* mark_ = nullptr;
    bool calculated_ = false;
};

}  // namespace quorvane
