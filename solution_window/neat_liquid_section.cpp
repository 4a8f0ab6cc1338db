/*
 * Turns a mass handed in through setGrams and a typed density into a volume to show. A density
 * edit, a change of the volume's unit or setGrams leads to recalculate, which refreshes litres_
 * and the volume field before it emits recalculated, so listeners can read shownVolumeAndDensity
 * from the signal.
 */
#include "solution_window/neat_liquid_section.h"

#include <QGridLayout>
#include <QLineEdit>

#include "solution/preparation.h"
#include "solution_window/quantity_field.h"
#include "solution_window/section_grid.h"

namespace quorvane {

NeatLiquidSection::NeatLiquidSection(QWidget* parent)
    : QGroupBox(QStringLiteral("Neat liquid"), parent) {
    setObjectName(QStringLiteral("neatLiquid"));
    QGridLayout* grid = makeSectionGrid(*this);
    density_ = new QuantityField(QStringLiteral("g/mL"), QStringLiteral("&Density"),
                                 QStringLiteral("density"), *this);
    volume_ = new QuantityField(solution::Quantity::Volume, QStringLiteral("Volume to measu&re"),
                                QStringLiteral("neatVolume"), *this);
    // The volume is a result in each run, so its role is set once here.
    volume_->setCalculated(true);
    density_->addToGrid(*grid, 0);
    volume_->addToGrid(*grid, 1);
    connect(density_, &QuantityField::edited, this, &NeatLiquidSection::recalculate);
    connect(volume_, &QuantityField::unitChosen, this, &NeatLiquidSection::recalculate);
    recalculate();
}

void NeatLiquidSection::setGrams(std::optional<double> grams, char16_t decimalSep) {
    grams_ = grams;
    decimalSep_ = decimalSep;
    recalculate();
}

void NeatLiquidSection::recalculate() {
    const std::optional<double> density = density_->readNumber(decimalSep_);
    // Reset first, so that a missing density or mass leaves no old volume behind.
    litres_.reset();
    if (density && grams_) {
        litres_ = solution::neatLiquidLitres(*grams_, *density);
        // Both inputs were there, so an empty result means out of range and gets a mark, not just
        // a blank field.
        if (!litres_) {
            volume_->showBaseValue(std::nullopt, decimalSep_);
            volume_->mark(QString::fromStdU16String(
                std::u16string(solution::problemText(solution::SolutionProblem::OutOfRange))));
            emit recalculated();
            return;
        }
    }
    volume_->showBaseValue(litres_, decimalSep_);
    emit recalculated();
}

std::optional<std::pair<QString, QString>> NeatLiquidSection::shownVolumeAndDensity() const {
    // litres_ holds a value only after a density was read and the volume came out, so one check
    // covers both texts.
    if (!litres_) return std::nullopt;
    return std::pair(volume_->shownText(), density_->shownText());
}

}  // namespace quorvane
