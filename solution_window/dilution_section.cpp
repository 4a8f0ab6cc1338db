/*
 * Lays out the four parts of a dilution and recalculates one from the other three after an edit, a
 * unit change, a new molar mass or a new selection. The selector's index, the DilutionPart value
 * and the position in fields_ are the same number, so their orders must change together.
 * recalculate reads the typed fields, passes them to solution::dilute and writes the result, a
 * mark for a problem and the note.
 */
#include "solution_window/dilution_section.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <cmath>
#include <limits>

#include "solution_window/quantity_field.h"
#include "solution_window/section_grid.h"

namespace quorvane {

using solution::DilutionPart;
using solution::Quantity;

namespace {

const QString kConcentrates =
    QStringLiteral("C2 is above C1: a dilution cannot make a stronger solution");

}  // namespace

DilutionSection::DilutionSection(QWidget* parent) : QGroupBox(QStringLiteral("Dilution"), parent) {
    setObjectName(QStringLiteral("dilution"));
    QGridLayout* grid = makeSectionGrid(*this);
    selector_ = addCalculatedSelector(
        *grid, *this, QStringLiteral("Calcula&te:"), QStringLiteral("dilutionCalculated"),
        QStringLiteral("Part of the dilution to calculate"),
        {QStringLiteral("C1"), QStringLiteral("V1"), QStringLiteral("C2"), QStringLiteral("V2")});
    // Set before the signal is connected, because the fields that recalculate dereferences don't
    // exist yet.
    selector_->setCurrentIndex(int(DilutionPart::V1));

    fields_[0] = new QuantityField(Quantity::Concentration, QStringLiteral("Stoc&k C1"),
                                   QStringLiteral("dilutionC1"), *this);
    fields_[1] = new QuantityField(Quantity::Volume, QStringLiteral("Stock V&1"),
                                   QStringLiteral("dilutionV1"), *this);
    fields_[2] = new QuantityField(Quantity::Concentration, QStringLiteral("&Final C2"),
                                   QStringLiteral("dilutionC2"), *this);
    fields_[3] = new QuantityField(Quantity::Volume, QStringLiteral("Final V&2"),
                                   QStringLiteral("dilutionV2"), *this);
    for (int i = 0; i < 4; ++i) {
        fields_[i]->addToGrid(*grid, i + 1);
        connect(fields_[i], &QuantityField::edited, this, &DilutionSection::recalculate);
        connect(fields_[i], &QuantityField::unitChosen, this, &DilutionSection::recalculate);
    }
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("dilutionNote"));
    note_->setWordWrap(true);
    grid->addWidget(note_, 5, 0, 1, 4);
    connect(selector_, &QComboBox::currentIndexChanged, this, &DilutionSection::recalculate);
    // This first run puts the selected field in its calculated state before anything is typed.
    recalculate();
}

QList<QuantityField*> DilutionSection::fields() const {
    return {fields_[0], fields_[1], fields_[2], fields_[3]};
}

QString DilutionSection::note() const {
    return note_->text();
}

void DilutionSection::setMolarMass(std::optional<double> molarMass, char16_t decimalSep) {
    molarMass_ = molarMass;
    decimalSep_ = decimalSep;
    recalculate();
}

void DilutionSection::setCalculated(DilutionPart part) {
    // recalculate runs through the selector's signal, which Qt emits just when the index changes.
    selector_->setCurrentIndex(int(part));
}

DilutionPart DilutionSection::calculated() const {
    // A combo box without a selection reports -1, which would index outside fields_; it counts as
    // C1 instead.
    return DilutionPart(std::max(selector_->currentIndex(), 0));
}

void DilutionSection::recalculate() {
    const DilutionPart part = calculated();
    QuantityField& result = *fields_[int(part)];
    solution::DilutionGiven given;
    given.calculated = part;
    solution::TypedQuantity* parts[] = {&given.c1, &given.v1, &given.c2, &given.v2};
    bool complete = true;
    for (int i = 0; i < 4; ++i) {
        fields_[i]->setCalculated(i == int(part));
        if (i == int(part)) {
            *parts[i] = solution::TypedQuantity{0, &fields_[i]->unit(), {}};
            continue;
        }
        const std::optional<solution::TypedQuantity> typed = fields_[i]->read(decimalSep_);
        if (typed) {
            *parts[i] = *typed;
        } else {
            // The loop goes on after an incomplete field, so that the fields after it still learn
            // whether they are typed or calculated.
            complete = false;
        }
    }
    // Cleared ahead of the early return, so a warning doesn't outlive the values it was about.
    note_->clear();
    if (!complete) {
        result.showBaseValue(std::nullopt, decimalSep_);
        return;
    }
    // Concentrations of both kinds go through M; without a formula there is none.
    const solution::DilutionOutcome outcome =
        solution::dilute(given, molarMass_.value_or(std::numeric_limits<double>::quiet_NaN()));
    // The outcome is in the result field's unit, but the field takes base units: 5 with mL
    // selected goes in as 0.005.
    result.showBaseValue(
        outcome.value ? std::optional(result.unit().toBase(*outcome.value)) : std::nullopt,
        decimalSep_);
    // This problem gets its own words because M comes from outside this section, through
    // setMolarMass.
    if (outcome.problem == solution::SolutionProblem::NoMolarMass) {
        result.mark(QStringLiteral("needs a formula's M"));
    } else if (outcome.problem != solution::SolutionProblem::None) {
        result.mark(
            QString::fromStdU16String(std::u16string(solution::problemText(outcome.problem))));
    }
    if (outcome.concentrates) note_->setText(kConcentrates);
}

}  // namespace quorvane
