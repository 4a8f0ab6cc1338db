#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QWidget;

namespace quorvane {

// The grid a part of the Solution window lays its quantities in, one a row
// (QuantityField::addToGrid): caption, field, unit and mark columns, the same
// widths in every part so that their fields line up; the field takes the room
// left.
QGridLayout* makeSectionGrid(QWidget& section);

// The selector of the quantity a part calculates, with its caption, in the
// grid's first row; it starts at the first of `choices`.
QComboBox* addCalculatedSelector(QGridLayout& grid, QWidget& section, const QString& caption,
                                 const QString& objectName, const QString& accessibleName,
                                 const QStringList& choices);

}  // namespace quorvane
