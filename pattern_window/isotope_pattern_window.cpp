#include "pattern_window/isotope_pattern_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/chemistry/chemistry.h"
#include "engine/passes/passes.h"
#include "pattern_window/pattern_calculation.h"
#include "pattern_window/pattern_picture.h"
#include "pattern_window/pattern_plot.h"
#include "pattern_window/pattern_table_model.h"
#include "platform/dialogs.h"
#include "window_common/clipboard_text.h"
#include "window_common/stored_settings.h"

namespace quorvane {
namespace {

const QString kGeometryKey = QStringLiteral("isotopePattern/geometry");
constexpr QSize kFirstSize(640, 560);
const QString kSplitterKey = QStringLiteral("isotopePattern/splitter");
const QString kViewKey = QStringLiteral("isotopePattern/view");
const QString kCoverageKey = QStringLiteral("isotopePattern/coverage");
const QString kIonKey = QStringLiteral("isotopePattern/ion");
const QString kCoarse = QStringLiteral("coarse");
const QString kFine = QStringLiteral("fine");
const QString kCalculating = QStringLiteral("Calculating\u2026");

// Counts in groups of three, apart by a narrow no-break space as SI writes them,
// whichever the decimal separator: «887 634».
QString countText(std::size_t count) {
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QChar(0x202F));
    return digits;
}

QString coverageText(double coverage) {
    return QStringLiteral("%1 %").arg(QString::number(coverage * 100, 'g', 6));
}

}  // namespace

IsotopePatternWindow::IsotopePatternWindow(Dialogs& dialogs, char16_t decimalSep, QWidget* parent)
    : ToolWindow(kGeometryKey, kFirstSize, parent), dialogs_(dialogs), decimalSep_(decimalSep) {
    setObjectName(QStringLiteral("IsotopePatternWindow"));
    setWindowTitle(QStringLiteral("Isotope Pattern - Quorvane"));
    calculation_ = new PatternCalculation(this);
    buildControls();
    connect(calculation_, &PatternCalculation::calculated, this,
            &IsotopePatternWindow::showPattern);
    subject_.problem = kNotAFormula;
    showProblem(QString::fromStdU16String(subject_.problem));
}

IsotopePatternWindow::~IsotopePatternWindow() = default;

void IsotopePatternWindow::buildControls() {
    formula_ = new QLabel(this);
    formula_->setObjectName(QStringLiteral("patternFormula"));
    formula_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = formula_->font();
    bold.setBold(true);
    formula_->setFont(bold);

    auto* ionLabel = new QLabel(QStringLiteral("&Ion:"), this);
    ionBox_ = new QComboBox(this);
    ionBox_->setObjectName(QStringLiteral("ion"));
    ionBox_->setAccessibleName(QStringLiteral("Ion"));
    ionBox_->setToolTip(QStringLiteral("The entry's formula, or one of its ions"));
    ionBox_->addItem(QStringLiteral("M (the entry)"));
    for (const Ion& ion : ionList()) {
        ionBox_->addItem(QString::fromStdU16String(std::u16string(ion.name)),
                         QString::fromStdU16String(std::u16string(ion.asciiName)));
    }
    ionLabel->setBuddy(ionBox_);

    auto* viewLabel = new QLabel(QStringLiteral("View:"), this);
    coarse_ = new QRadioButton(QStringLiteral("C&oarse (M+k)"), this);
    coarse_->setObjectName(QStringLiteral("coarseView"));
    coarse_->setToolTip(QStringLiteral("The groups of equal nominal mass, each at its mean mass"));
    fine_ = new QRadioButton(QStringLiteral("&Fine (isotopologues)"), this);
    fine_->setObjectName(QStringLiteral("fineView"));
    fine_->setToolTip(QStringLiteral("Every isotopologue at its own mass"));
    auto* views = new QButtonGroup(this);
    views->addButton(coarse_);
    views->addButton(fine_);
    coarse_->setChecked(true);

    auto* coverageLabel = new QLabel(QStringLiteral("Co&verage:"), this);
    coverageBox_ = new QComboBox(this);
    coverageBox_->setObjectName(QStringLiteral("coverage"));
    coverageBox_->setAccessibleName(QStringLiteral("Coverage"));
    for (const double coverage : kCoverages)
        coverageBox_->addItem(coverageText(coverage), coverage);
    coverageBox_->setCurrentIndex(1);
    coverageLabel->setBuddy(coverageBox_);

    auto* controls = new QHBoxLayout;
    controls->addWidget(ionLabel);
    controls->addWidget(ionBox_);
    controls->addSpacing(16);
    controls->addWidget(viewLabel);
    controls->addWidget(coarse_);
    controls->addWidget(fine_);
    controls->addSpacing(16);
    controls->addWidget(coverageLabel);
    controls->addWidget(coverageBox_);
    controls->addStretch(1);

    plot_ = new PatternPlot(this);
    model_ = new PatternTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("patternTable"));
    table_->setAccessibleName(QStringLiteral("Isotope pattern table"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAlternatingRowColors(true);
    // Tab leaves the table for the buttons, as in a dialog; the arrows move in it.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    // Every row the same height, so that a million of them scroll at once.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("patternSplitter"));
    splitter_->addWidget(plot_);
    splitter_->addWidget(table_);
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);
    splitter_->setChildrenCollapsible(false);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("patternStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    copy_ = new QPushButton(QStringLiteral("&Copy"), this);
    copy_->setObjectName(QStringLiteral("copyTable"));
    copy_->setToolTip(QStringLiteral("Copy the table as tab-separated lines"));
    save_ = new QPushButton(QStringLiteral("Save &Picture..."), this);
    save_->setObjectName(QStringLiteral("savePicture"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("closePattern"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formula_);
    layout->addLayout(controls);
    layout->addWidget(splitter_, 1);
    layout->addLayout(buttons);

    setTabOrder(ionBox_, coarse_);
    setTabOrder(coarse_, fine_);
    setTabOrder(fine_, coverageBox_);
    setTabOrder(coverageBox_, table_);
    setTabOrder(table_, copy_);
    setTabOrder(copy_, save_);
    setTabOrder(save_, close_);

    connect(views, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (!checked) return;
        storedSettings().setValue(kViewKey, fine_->isChecked() ? kFine : kCoarse);
        recalculate();
    });
    connect(ionBox_, &QComboBox::activated, this, &IsotopePatternWindow::ionChosen);
    connect(coverageBox_, &QComboBox::activated, this, &IsotopePatternWindow::coverageChosen);
    connect(copy_, &QPushButton::clicked, this, &IsotopePatternWindow::copyTable);
    connect(save_, &QPushButton::clicked, this, &IsotopePatternWindow::savePicture,
            Qt::QueuedConnection);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* copyKey = new QAction(this);
    copyKey->setShortcut(QKeySequence::Copy);
    copyKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    table_->addAction(copyKey);
    connect(copyKey, &QAction::triggered, this, &IsotopePatternWindow::copyTable);
}

void IsotopePatternWindow::follow(const Engine& engine) {
    molecule_ = isotopicFormulaOfLatest(engine);
    chooseSubject();
    if (isVisible()) recalculate();
}

void IsotopePatternWindow::chooseSubject() {
    subject_ = patternSubjectOf(molecule_, ion(), decimalSep_);
}

const Ion* IsotopePatternWindow::ion() const {
    const QString name = ionBox_->currentData().toString();
    return name.isEmpty() ? nullptr : findIon(name.toStdU16String());
}

void IsotopePatternWindow::setIon(const Ion* ion) {
    const int index =
        ion == nullptr
            ? 0
            : ionBox_->findData(QString::fromStdU16String(std::u16string(ion->asciiName)));
    if (index < 0 || index == ionBox_->currentIndex()) return;
    ionBox_->setCurrentIndex(index);
    ionChosen();
}

void IsotopePatternWindow::ionChosen() {
    storedSettings().setValue(kIonKey, ionBox_->currentData().toString());
    chooseSubject();
    recalculate();
}

PatternView IsotopePatternWindow::view() const {
    return fine_->isChecked() ? PatternView::Fine : PatternView::Coarse;
}

double IsotopePatternWindow::coverage() const {
    return coverageBox_->currentData().toDouble();
}

void IsotopePatternWindow::setView(PatternView view) {
    (view == PatternView::Fine ? fine_ : coarse_)->setChecked(true);
}

void IsotopePatternWindow::setCoverage(double coverage) {
    const int index = coverageBox_->findData(coverage);
    if (index < 0 || index == coverageBox_->currentIndex()) return;
    coverageBox_->setCurrentIndex(index);
    coverageChosen();
}

void IsotopePatternWindow::coverageChosen() {
    storedSettings().setValue(kCoverageKey, coverage());
    recalculate();
}

QString IsotopePatternWindow::subjectText() const {
    return formula_->text();
}

QString IsotopePatternWindow::statusText() const {
    return status_->text();
}

void IsotopePatternWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    recalculate();
}

void IsotopePatternWindow::hideEvent(QHideEvent* event) {
    calculation_->cancel();
    ToolWindow::hideEvent(event);
}

void IsotopePatternWindow::recalculate() {
    if (!isVisible()) return;
    if (!subject_.formula) {
        calculation_->cancel();
        showProblem(QString::fromStdU16String(subject_.problem));
        return;
    }
    shownName_ = QString::fromStdU16String(subject_.name);
    status_->setText(kCalculating);
    calculation_->calculate(*subject_.formula, view(), coverage());
}

// An ion's peaks are m/z; a neutral formula's are masses.
QString IsotopePatternWindow::massTitle(const IsotopePattern& pattern) {
    return pattern.charge != 0 ? QStringLiteral("m/z") : QStringLiteral("Mass (u)");
}

void IsotopePatternWindow::showPattern(std::shared_ptr<const IsotopePattern> pattern) {
    formula_->setText(shownName_);
    if (!pattern->hasPeaks()) {
        showProblem(QString::fromStdU16String(pattern->problem));
        return;
    }
    const QString title = massTitle(*pattern);
    plot_->setPattern(pattern, PlotTexts{title, decimalSep_});
    model_->setPattern(pattern, title, decimalSep_);
    const bool coarse = pattern->view == PatternView::Coarse;
    status_->setText(QStringLiteral("%1 %2, %3 % of the probability")
                         .arg(countText(pattern->peaks.size()))
                         .arg(coarse
                                  ? (pattern->peaks.size() == 1 ? QStringLiteral("group")
                                                                : QStringLiteral("groups"))
                                  : (pattern->peaks.size() == 1 ? QStringLiteral("isotopologue")
                                                                : QStringLiteral("isotopologues")))
                         .arg(QString::number(pattern->coveredProbability * 100, 'f', 2)
                                  .replace(QLatin1Char('.'), QChar(decimalSep_))));
    emit patternShown();
}

void IsotopePatternWindow::showProblem(const QString& problem) {
    if (!subject_.formula) formula_->setText(QString());
    plot_->showText(problem);
    model_->clear();
    status_->setText(problem);
    emit patternShown();
}

void IsotopePatternWindow::copyTable() {
    putOnClipboard(model_->rowCount() > 0 ? model_->tableText()
                                          : status_->text() + QLatin1Char('\n'));
}

void IsotopePatternWindow::savePicture() {
    const std::optional<QString> name = askForPictureFile(dialogs_, this);
    if (!name) return;
    if (!savePatternPicture(*plot_, *name)) {
        dialogs_.showError(this, QStringLiteral("Save Picture"),
                           QStringLiteral("The picture could not be written to %1.").arg(*name));
    }
}

void IsotopePatternWindow::restoreStored(const QSettings& settings) {
    splitter_->restoreState(settings.value(kSplitterKey).toByteArray());
    // Anything but a known value leaves the default.
    const bool fine = settings.value(kViewKey).toString() == kFine;
    // The group tells of a toggle even while its buttons' own signals are blocked.
    const QSignalBlocker quietViews(coarse_->group());
    (fine ? fine_ : coarse_)->setChecked(true);
    const int index = coverageBox_->findData(settings.value(kCoverageKey).toDouble());
    if (index >= 0) coverageBox_->setCurrentIndex(index);
    const int ion = ionBox_->findData(settings.value(kIonKey).toString());
    if (ion > 0) ionBox_->setCurrentIndex(ion);
    chooseSubject();
}

void IsotopePatternWindow::storeStored(QSettings& settings) {
    settings.setValue(kSplitterKey, splitter_->saveState());
}

}  // namespace quorvane
