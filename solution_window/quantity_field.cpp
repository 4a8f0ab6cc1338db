/*
 * Ties a line edit, a unit and a mark label into one quantity that is either typed or calculated.
 * Typed text goes through read or readNumber, which yield a value or set the mark; a result comes
 * back through showBaseValue, converted from the base unit to the chosen one. Both signals stem
 * from the user's own actions, so text and units set by code raise neither.
 */
#include "solution_window/quantity_field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "solution_window/mark_colour.h"

namespace quorvane {
namespace {

QString fromEngine(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text));
}

}  // namespace

QuantityField::QuantityField(solution::Quantity quantity, const QString& caption,
                             const QString& key, QWidget& parent)
    : QObject(&parent), quantity_(quantity), key_(key) {
    // Must come first: it sets name_, from which the selector's accessible texts are made.
    build(caption, parent);
    units_ = new QComboBox(&parent);
    units_->setObjectName(key + QStringLiteral("Unit"));
    // On Linux a screen reader names a combo box by its value; the description
    // says what the value is.
    units_->setAccessibleName(name_ + QStringLiteral(" unit"));
    units_->setAccessibleDescription(name_ + QStringLiteral(" unit"));
    // The items keep the order of unitsOf, because unit() uses the selector's index as an index
    // into that list; sorting them here would pair a name with another unit.
    for (const solution::Unit& unit : solution::unitsOf(quantity)) {
        units_->addItem(fromEngine(unit.name));
    }
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so chooseUnit raises
    // no unitChosen.
    connect(units_, &QComboBox::activated, this, &QuantityField::unitChosen);
}

QuantityField::QuantityField(const QString& fixedUnit, const QString& caption, const QString& key,
                             QWidget& parent)
    : QObject(&parent), key_(key) {
    build(caption, parent);
    fixedUnit_ = new QLabel(fixedUnit, &parent);
}

void QuantityField::build(const QString& caption, QWidget& parent) {
    name_ = QString(caption).remove(QLatin1Char('&'));
    caption_ = new QLabel(caption, &parent);
    edit_ = new QLineEdit(&parent);
    edit_->setObjectName(key_);
    edit_->setAccessibleName(name_);
    // The buddy makes the caption's access key move the focus to the edit.
    caption_->setBuddy(edit_);
    mark_ = new QLabel(&parent);
    mark_->setObjectName(key_ + QStringLiteral("Mark"));
    // Unlike textChanged, textEdited stays silent on setText, so a result written by showBaseValue
    // does not count as typing.
    connect(edit_, &QLineEdit::textEdited, this, &QuantityField::edited);
}

int QuantityField::captionWidth(const QWidget& widget) {
    // The longest caption of the window's three parts, so that they line up.
    return widget.fontMetrics().horizontalAdvance(QStringLiteral("Volume to measure")) + 16;
}

void QuantityField::addToGrid(QGridLayout& grid, int row) {
    grid.addWidget(caption_, row, 0);
    grid.addWidget(edit_, row, 1);
    // Each constructor makes either the selector or the fixed label, and the other pointer stays
    // null.
    grid.addWidget(units_ != nullptr ? static_cast<QWidget*>(units_) : fixedUnit_, row, 2);
    grid.addWidget(mark_, row, 3);
}

std::optional<solution::TypedQuantity> QuantityField::read(char16_t decimalSep) {
    const std::optional<double> value = readNumber(decimalSep);
    if (!value) return std::nullopt;
    return solution::TypedQuantity{*value, &unit(), edit_->text().trimmed().toStdU16String()};
}

// An empty field is not an error and loses its mark, while an unusable number gets one. Both
// return nothing, so markText() is what tells them apart.
std::optional<double> QuantityField::readNumber(char16_t decimalSep) {
    const solution::NumberReading reading =
        solution::readPositiveNumber(edit_->text().toStdU16String(), decimalSep);
    if (reading.problem == solution::NumberProblem::Empty) {
        clearMark();
        return std::nullopt;
    }
    if (reading.problem != solution::NumberProblem::None) {
        mark(fromEngine(solution::problemText(reading.problem)));
        return std::nullopt;
    }
    clearMark();
    return reading.value;
}

void QuantityField::showBaseValue(std::optional<double> baseValue, char16_t decimalSep) {
    clearMark();
    // Without a value the text is emptied, which also lets the placeholder of a calculated field
    // show.
    edit_->setText(baseValue
                       ? fromEngine(solution::sixDigitText(unit().fromBase(*baseValue), decimalSep))
                       : QString());
    // setText leaves the cursor at the end, where a narrow field would show the tail of a long
    // number instead of its first digits.
    edit_->setCursorPosition(0);
}

// The text itself stays, so a field that turns from calculated to typed keeps its last result as
// editable text.
void QuantityField::setCalculated(bool calculated) {
    calculated_ = calculated;
    edit_->setReadOnly(calculated);
    // A result in bold, so that it stands apart from what was typed.
    QFont font = edit_->font();
    font.setBold(calculated);
    edit_->setFont(font);
    edit_->setPlaceholderText(calculated ? QStringLiteral("calculated") : QString());
    // A calculated field keeps its place in the tab order, so that a screen
    // reader reaches the result, and reads it as one.
    edit_->setAccessibleName(calculated ? name_ + QStringLiteral(" (calculated)") : name_);
    if (calculated) clearMark();
}

// The reason goes to three places, the label, the tooltip and the accessible description, and
// clearMark has to empty the same three.
void QuantityField::mark(const QString& reason) {
    mark_->setText(reason);
    QPalette palette = mark_->palette();
    palette.setColor(QPalette::WindowText, markColour(palette));
    mark_->setPalette(palette);
    edit_->setToolTip(reason);
    edit_->setAccessibleDescription(reason);
}

void QuantityField::clearMark() {
    mark_->clear();
    edit_->setToolTip(QString());
    edit_->setAccessibleDescription(QString());
}

QString QuantityField::markText() const {
    return mark_->text();
}

const solution::Unit& QuantityField::unit() const {
    // A field without a selector has no unit of the lists; its value is read as a number.
    static const solution::Unit kNone{u"", solution::Quantity::Mass, 0};
    if (units_ == nullptr) return kNone;
    // A combo box with no current item has index -1, which max turns into 0, the first unit.
    return solution::unitsOf(*quantity_)[std::size_t(std::max(units_->currentIndex(), 0))];
}

QString QuantityField::unitName() const {
    return units_ != nullptr ? units_->currentText() : fixedUnit_->text();
}

void QuantityField::chooseUnit(const QString& name) {
    if (units_ == nullptr) return;
    const int index = units_->findText(name);
    if (index >= 0) units_->setCurrentIndex(index);
}

QString QuantityField::shownText() const {
    return edit_->text().trimmed() + QLatin1Char(' ') + unitName();
}

}  // namespace quorvane
