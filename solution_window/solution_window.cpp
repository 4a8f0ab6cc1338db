/*
 * Joins the three sections to one substance and turns the shown quantities into a recipe line. A
 * subject's molar mass goes to the prepare and dilution sections; the grams that the first one
 * arrives at go on to the neat liquid section, whose own recalculation updates the Copy button.
 * The decimal separator travels with each of these calls, so it has to be set before them. Units
 * chosen by the user are stored per field and put back by restoreStored.
 */
#include "solution_window/solution_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "engine/chemistry/chemistry.h"
#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"
#include "solution/recipe_line.h"
#include "solution_window/dilution_section.h"
#include "solution_window/mark_colour.h"
#include "solution_window/neat_liquid_section.h"
#include "solution_window/prepare_section.h"
#include "solution_window/quantity_field.h"
#include "window_common/clipboard_text.h"
#include "window_common/stored_settings.h"

namespace quorvane {
namespace {

const QString kGeometryKey = QStringLiteral("solution/geometry");
// The placeholder takes the field's key(), so fields need distinct keys to remember their units
// separately.
const QString kUnitKey = QStringLiteral("solution/units/%1");

QString tableName(AtomicWeights table) {
    return table == AtomicWeights::Iupac2024 ? QStringLiteral("IUPAC 2024")
                                             : QStringLiteral("classic table");
}

}  // namespace

SolutionWindow::SolutionWindow(char16_t decimalSep, QWidget* parent)
    : ToolWindow(kGeometryKey, QSize(), parent), decimalSep_(decimalSep) {
    setObjectName(QStringLiteral("SolutionWindow"));
    setWindowTitle(QStringLiteral("Solution - Quorvane"));

    subjectLabel_ = new QLabel(kNoFormula, this);
    subjectLabel_->setObjectName(QStringLiteral("solutionSubject"));
    subjectLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    subjectLabel_->setWordWrap(true);
    QFont bold = subjectLabel_->font();
    bold.setBold(true);
    subjectLabel_->setFont(bold);
    subjectMark_ = new QLabel(this);
    subjectMark_->setObjectName(QStringLiteral("solutionSubjectMark"));
    subjectMark_->hide();

    prepare_ = new PrepareSection(this);
    neatLiquid_ = new NeatLiquidSection(this);
    dilution_ = new DilutionSection(this);

    copy_ = new QPushButton(QStringLiteral("&Copy Recipe"), this);
    copy_->setObjectName(QStringLiteral("copyRecipe"));
    copy_->setToolTip(QStringLiteral("The recipe as one line, for a lab notebook"));
    close_ = new QPushButton(QStringLiteral("Cl&ose"), this);
    close_->setObjectName(QStringLiteral("closeSolution"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(subjectLabel_);
    layout->addWidget(subjectMark_);
    layout->addWidget(prepare_);
    layout->addWidget(neatLiquid_);
    layout->addWidget(dilution_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The signals form a chain: prepare_ recalculates, neatLiquid_ receives the grams, and its
    // recalculated signal refreshes the recipe. The recipe waits for the last link because it also
    // contains the neat volume and density.
    connect(prepare_, &PrepareSection::recalculated, this,
            [this] { neatLiquid_->setGrams(prepare_->grams(), decimalSep_); });
    connect(neatLiquid_, &NeatLiquidSection::recalculated, this, &SolutionWindow::updateRecipe);
    // Called after the chain is connected, so that a recalculation it sets off reaches the neat
    // liquid section and the button.
    showMolarMass();
    connect(copy_, &QPushButton::clicked, this, &SolutionWindow::copyRecipe);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    for (QuantityField* field : fieldsWithUnits()) {
        // Only a choice by the user gets here, so restoring the stored units does not write them
        // back. The field is also the context object, which ends the connection along with it.
        connect(field, &QuantityField::unitChosen, field, [field] {
            storedSettings().setValue(kUnitKey.arg(field->key()), field->unitName());
        });
    }
    // Sets the button's first state whether or not a signal has come through; without a subject
    // the recipe is empty and Copy is disabled.
    updateRecipe();
}

QList<QuantityField*> SolutionWindow::fieldsWithUnits() const {
    QList<QuantityField*> fields = prepare_->fields();
    fields << &neatLiquid_->volume() << dilution_->fields();
    return fields;
}

// The molar mass is read back from the result text, so the calculations use the rounded number the
// user sees, not one with hidden digits.
std::optional<SolutionSubject> solutionSubjectOf(const Engine& engine, const QString& entryText) {
    if (!compositionOfLatest(engine)) return std::nullopt;
    return SolutionSubject{entryText, QString::fromStdU16String(engine.workText),
                           readNumberText(engine.workText, engine.decimalSep), engine.atomicWeights,
                           engine.decimalSep};
}

void SolutionWindow::showSubject(const SolutionSubject& subject) {
    subject_ = subject;
    // Must precede showMolarMass, which passes the separator on to the sections.
    decimalSep_ = subject.decimalSep;
    // One arg call with three texts replaces all the places in a single pass, so a "%2" inside the
    // entry would stay as it is; chained calls would substitute into it.
    subjectLabel_->setText(
        QStringLiteral("%1   M = %2 g/mol (%3)")
            .arg(subject.entry, subject.molarMassText, tableName(subject.weights)));
    // A missing molar mass is marked just like 0. The flag steers only the mark: showMolarMass
    // hands the value on unchanged.
    const bool usable = subject.molarMass && *subject.molarMass > 0;
    subjectMark_->setText(usable ? QString() : QStringLiteral("M must be more than 0"));
    subjectMark_->setVisible(!usable);
    QPalette palette = subjectMark_->palette();
    palette.setColor(QPalette::WindowText, markColour(palette));
    subjectMark_->setPalette(palette);
    // Gives a screen reader the mark along with the subject; for a usable molar mass this clears
    // the description.
    subjectLabel_->setAccessibleDescription(subjectMark_->text());
    showMolarMass();
}

void SolutionWindow::showMolarMass() {
    // Until the first subject arrives the sections get no molar mass, and so calculate nothing
    // from one.
    const std::optional<double> molarMass = subject_ ? subject_->molarMass : std::nullopt;
    prepare_->setMolarMass(molarMass, decimalSep_);
    dilution_->setMolarMass(molarMass, decimalSep_);
}

QString SolutionWindow::subjectText() const {
    return subjectLabel_->text();
}

// Takes the texts as shown rather than the numbers behind them, so the line has the same digits
// and units as the window, such as "250 mL". The check for a preparation comes first because
// shownText of an empty field would still give its unit.
QString SolutionWindow::recipeLine() const {
    if (!prepare_->preparation() || !subject_) return QString();
    solution::RecipeTexts recipe;
    recipe.mass = prepare_->mass().shownText().toStdU16String();
    recipe.substance = subject_->entry.toStdU16String();
    recipe.molarMass = subject_->molarMassText.toStdU16String();
    recipe.volume = prepare_->volume().shownText().toStdU16String();
    recipe.concentration = prepare_->concentration().shownText().toStdU16String();
    // The neat liquid is optional: without it these two texts stay empty and the rest of the
    // recipe still stands.
    if (const auto neat = neatLiquid_->shownVolumeAndDensity()) {
        recipe.neatVolume = neat->first.toStdU16String();
        recipe.density = neat->second.toStdU16String();
    }
    return QString::fromStdU16String(solution::recipeLine(recipe));
}

void SolutionWindow::copyRecipe() {
    const QString line = recipeLine();
    // This method is public and can be called while the button is disabled; an incomplete recipe
    // then leaves the clipboard as it was.
    if (line.isEmpty()) return;
    putOnClipboard(line);
}

void SolutionWindow::updateRecipe() {
    // Tests the very line that copyRecipe would copy, so the button and the copy cannot disagree
    // on what is complete.
    copy_->setEnabled(!recipeLine().isEmpty());
}

void SolutionWindow::restoreStored(const QSettings& settings) {
    // A unit the lists do not hold (a file edited by hand) leaves the first.
    for (QuantityField* field : fieldsWithUnits()) {
        field->chooseUnit(settings.value(kUnitKey.arg(field->key())).toString());
    }
    // chooseUnit raises no unitChosen, so the sections are given the molar mass again once all the
    // units are in place.
    showMolarMass();
}

}  // namespace quorvane
