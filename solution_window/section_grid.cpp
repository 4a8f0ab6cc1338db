/*
 * Builds the shared four-column grid of a section and, in row 0, the selector of what is
 * calculated. The column numbers must match those QuantityField::addToGrid uses.
 */
#include "solution_window/section_grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "solution_window/quantity_field.h"

namespace quorvane {

namespace {

constexpr int kFieldColumn = 1;
constexpr int kMarkColumn = 3;
constexpr int kMarkWidth = 140;  // the mark column's least width, in pixels

}  // namespace

QGridLayout* makeSectionGrid(QWidget& section) {
    auto* grid = new QGridLayout(&section);
    grid->setColumnStretch(kFieldColumn, 1);
    grid->setColumnMinimumWidth(0, QuantityField::captionWidth(section));
    // Reserved even while no mark is shown, so that a short mark does not narrow the field when it
    // appears.
    grid->setColumnMinimumWidth(kMarkColumn, kMarkWidth);
    return grid;
}

QComboBox* addCalculatedSelector(QGridLayout& grid, QWidget& section, const QString& caption,
                                 const QString& objectName, const QString& accessibleName,
                                 const QStringList& choices) {
    auto* label = new QLabel(caption, &section);
    auto* selector = new QComboBox(&section);
    selector->setObjectName(objectName);
    selector->setAccessibleName(accessibleName);
    selector->addItems(choices);
    label->setBuddy(selector);
    grid.addWidget(label, 0, 0);
    // Spans the field and unit columns, 1 and 2, and leaves the mark column free. Quantities
    // therefore start at row 1.
    grid.addWidget(selector, 0, kFieldColumn, 1, 2);
    return selector;
}

}  // namespace quorvane
