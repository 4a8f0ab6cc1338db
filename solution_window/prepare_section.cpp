/*
 * Calculates a mass, a volume or a concentration from the other quantities and the molar mass.
 * Edits, unit changes, a new selection and setMolarMass end in recalculate, which gives each field
 * its role, reads the inputs, calls solution::prepare, stores the outcome and emits recalculated
 * last. amountTyped_ remembers whether mass or amount was edited last; that one is the input and
 * the other its companion. grams_ can be known while preparation_ is empty, when the substance is
 * given without enough to fix a volume.
 */
#include "solution_window/prepare_section.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

#include "solution_window/quantity_field.h"
#include "solution_window/section_grid.h"

namespace quorvane {

using solution::Quantity;

PrepareSection::PrepareSection(QWidget* parent) : QGroupBox(QStringLiteral("Prepare"), parent) {
    setObjectName(QStringLiteral("prepare"));
    QGridLayout* grid = makeSectionGrid(*this);
    selector_ = addCalculatedSelector(
        *grid, *this, QStringLiteral("Ca&lculate:"), QStringLiteral("prepareCalculated"),
        QStringLiteral("Quantity to calculate"),
        {QStringLiteral("Mass"), QStringLiteral("Volume"), QStringLiteral("Concentration")});

    mass_ =
        new QuantityField(Quantity::Mass, QStringLiteral("&Mass"), QStringLiteral("mass"), *this);
    amount_ = new QuantityField(Quantity::Amount, QStringLiteral("&Amount"),
                                QStringLiteral("amount"), *this);
    volume_ = new QuantityField(Quantity::Volume, QStringLiteral("&Volume"),
                                QStringLiteral("volume"), *this);
    concentration_ = new QuantityField(Quantity::Concentration, QStringLiteral("Co&ncentration"),
                                       QStringLiteral("concentration"), *this);
    int row = 1;
    for (QuantityField* field : fields()) field->addToGrid(*grid, row++);

    // The flag must change before recalculate, which picks the input field by it; otherwise a
    // newly typed mass could be overwritten as the companion.
    connect(mass_, &QuantityField::edited, this, [this] {
        amountTyped_ = false;
        recalculate();
    });
    connect(amount_, &QuantityField::edited, this, [this] {
        amountTyped_ = true;
        recalculate();
    });
    for (QuantityField* field : {volume_, concentration_}) {
        connect(field, &QuantityField::edited, this, &PrepareSection::recalculate);
    }
    for (QuantityField* field : fields()) {
        connect(field, &QuantityField::unitChosen, this, &PrepareSection::recalculate);
    }
    connect(selector_, &QComboBox::currentIndexChanged, this, &PrepareSection::recalculate);
    recalculate();
}

QList<QuantityField*> PrepareSection::fields() const {
    return {mass_, amount_, volume_, concentration_};
}

void PrepareSection::setMolarMass(std::optional<double> molarMass, char16_t decimalSep) {
    molarMass_ = molarMass;
    decimalSep_ = decimalSep;
    recalculate();
}

void PrepareSection::setCalculated(Calculated calculated) {
    selector_->setCurrentIndex(int(calculated));
}

PrepareSection::Calculated PrepareSection::calculated() const {
    // With no selection the index is -1; it is read as 0, the selector's first entry.
    return Calculated(std::max(selector_->currentIndex(), 0));
}

std::optional<double> PrepareSection::grams() const {
    return grams_;
}

QuantityField& PrepareSection::calculatedField() const {
    switch (calculated()) {
        case Calculated::Mass:
            return *mass_;
        case Calculated::Volume:
            return *volume_;
        case Calculated::Concentration:
            break;
    }
    return *concentration_;
}

void PrepareSection::recalculate() {
    const Calculated which = calculated();
    mass_->setCalculated(which == Calculated::Mass);
    // Mass and amount follow from each other through M, so both are results when the mass is
    // calculated.
    amount_->setCalculated(which == Calculated::Mass);
    volume_->setCalculated(which == Calculated::Volume);
    concentration_->setCalculated(which == Calculated::Concentration);

    // The substance is the mass or the amount as typed; the other one shows it.
    solution::PreparationGiven given;
    QuantityField* substance = nullptr;
    QuantityField* companion = nullptr;
    // Both pointers stay null when the mass is calculated; companion is used again below under the
    // same condition.
    if (which != Calculated::Mass) {
        substance = amountTyped_ ? amount_ : mass_;
        companion = amountTyped_ ? mass_ : amount_;
        (amountTyped_ ? given.amount : given.mass) = substance->read(decimalSep_);
        // A mark from its time as the input no longer applies, as its text isn't read in this run.
        companion->clearMark();
    }
    // The calculated field isn't read: its old result, taken as an input, would make three given
    // quantities, which prepare reports as TooMany.
    if (which != Calculated::Volume) given.volume = volume_->read(decimalSep_);
    if (which != Calculated::Concentration) {
        given.concentration = concentration_->read(decimalSep_);
    }

    // Cleared so that a run without a molar mass or with too few inputs leaves no old values for
    // callers.
    preparation_.reset();
    grams_.reset();
    solution::PreparationOutcome outcome;
    // Without a molar mass the outcome stays empty with no problem, so the results go blank and
    // get no mark.
    if (molarMass_) outcome = solution::prepare(*molarMass_, given);
    const std::optional<solution::Preparation>& p = outcome.preparation;
    if (p) grams_ = p->grams;
    if (p && p->litres) preparation_ = p;

    const bool complete = preparation_.has_value();
    if (which == Calculated::Mass) {
        // With M = 249.686, 0.25 L and 0.1 mol/L, the amount is 0.025 mol and the mass 6.24215 g.
        mass_->showBaseValue(complete ? std::optional(p->grams) : std::nullopt, decimalSep_);
        amount_->showBaseValue(complete ? std::optional(p->moles) : std::nullopt, decimalSep_);
    } else {
        // The companion shows what the substance makes of M, even before a volume.
        if (p) {
            companion->showBaseValue(amountTyped_ ? p->grams : p->moles, decimalSep_);
        } else {
            companion->showBaseValue(std::nullopt, decimalSep_);
        }
        if (which == Calculated::Volume) {
            volume_->showBaseValue(complete ? p->litres : std::nullopt, decimalSep_);
        } else {
            // In the base of the unit's kind: mol/L, or g/L for one by mass; read
            // only once there is a preparation.
            std::optional<double> base;
            if (complete) base = concentration_->unit().byMass ? p->gramsPerLitre : p->molar;
            concentration_->showBaseValue(base, decimalSep_);
        }
    }
    // Only a result beyond a double gets a mark; what is missing is simply not there yet.
    if (outcome.problem == solution::SolutionProblem::OutOfRange) {
        calculatedField().mark(
            QString::fromStdU16String(std::u16string(solution::problemText(outcome.problem))));
    }
    // Emitted last, when grams_, preparation_ and the fields are up to date for whoever listens.
    emit recalculated();
}

}  // namespace quorvane
