#include "main_window/exact_mass_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/chemistry/chemistry.h"
#include "engine/elements/elements.h"
#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"
#include "main_window/panel_list.h"
#include "window_common/clipboard_text.h"
#include "window_common/window_fonts.h"

namespace quorvane {

namespace {

// The list shows the quantity and its formula in one column, as the panel is
// narrow; a copied table has them apart.
const QStringList kHeaders = {QStringLiteral("Quantity"), QStringLiteral("Value")};
const QStringList kTableHeaders = {QStringLiteral("Quantity"), QStringLiteral("Formula"),
                                   QStringLiteral("Value")};
constexpr int kValueWidth = 70;  // pixels; the first column takes the rest
const QColor kFace(239, 239, 239);
constexpr int kMassDecimals = 6;
const QString kNoValue = QStringLiteral("\u2013");
// The ion an HRMS line is for until another is chosen: the usual one in ESI.
constexpr std::u16string_view kFirstIon = u"[M+H]+";
constexpr int kIonRole = Qt::UserRole;
constexpr int kQuantityRole = Qt::UserRole + 1;
constexpr int kFormulaRole = Qt::UserRole + 2;

QString fromEngine(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

QString massText(const std::optional<double>& mass, char16_t sep) {
    return mass ? fromEngine(fixedDecimalsText(*mass, kMassDecimals, sep)) : kNoValue;
}

QString numberText(const std::optional<double>& value, char16_t sep) {
    return value ? fromEngine(resultText(*value, sep)) : kNoValue;
}

QString tableName(AtomicWeights weights) {
    return weights == AtomicWeights::Iupac2024 ? QStringLiteral("IUPAC 2024")
                                               : QStringLiteral("Classic table");
}

}  // namespace

ExactMassPanel::ExactMassPanel(QWidget& client, QAction& menuItem, Engine& engine,
                               ConstantsHost& host, ConstantsPanel& constants)
    : CoveringPanel(client, menuItem, engine, host, constants),
      ions_(allIons()),
      chosenIon_(findIon(kFirstIon)) {
    frmExactMass_ = new QWidget(&client);
    frmExactMass_->setObjectName(QStringLiteral("frmExactMass"));
    frmExactMass_->setGeometry(kPlace);
    // A light face of its own with black text, as the window's other fixed
    // faces, so that the HRMS line reads alike under any colour scheme.
    QPalette face = frmExactMass_->palette();
    face.setColor(QPalette::Window, kFace);
    face.setColor(QPalette::WindowText, Qt::black);
    frmExactMass_->setPalette(face);
    frmExactMass_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frmExactMass_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    lstExactMass_ = makePanelList(*frmExactMass_, QStringLiteral("lstExactMass"),
                                  QStringLiteral("Exact mass"), kHeaders);
    QHeaderView& header = *lstExactMass_->header();
    header.setSectionResizeMode(0, QHeaderView::Stretch);
    header.setSectionResizeMode(1, QHeaderView::Fixed);
    lstExactMass_->setColumnWidth(1, kValueWidth);
    lstExactMass_->setTextElideMode(Qt::ElideRight);
    layout->addWidget(lstExactMass_, 1);

    lblHrms_ = new QLabel(frmExactMass_);
    lblHrms_->setObjectName(QStringLiteral("lblHrms"));
    lblHrms_->setAccessibleName(QStringLiteral("HRMS line"));
    lblHrms_->setFont(sansSerif(8.25));
    lblHrms_->setWordWrap(true);
    lblHrms_->setTextFormat(Qt::PlainText);
    lblHrms_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblHrms_);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    cmdCopyTable_ = new QPushButton(QStringLiteral("Copy Table"), frmExactMass_);
    cmdCopyTable_->setObjectName(QStringLiteral("cmdCopyTable"));
    cmdCopyTable_->setFont(sansSerif(8.25));
    cmdCopyTable_->setFocusPolicy(Qt::TabFocus);
    bottom->addWidget(cmdCopyTable_);
    lblIsotopeTable_ = new QLabel(fromEngine(std::u16string(kIsotopeTableName)), frmExactMass_);
    lblIsotopeTable_->setObjectName(QStringLiteral("lblIsotopeTable"));
    lblIsotopeTable_->setFont(sansSerif(7));
    lblIsotopeTable_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(lblIsotopeTable_, 1);
    layout->addLayout(bottom);

    connect(cmdCopyTable_, &QPushButton::clicked, this, &ExactMassPanel::copyTable);
    connect(lstExactMass_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { chooseIonOf(current); });
    coverWith(*frmExactMass_, *lstExactMass_);
}

void ExactMassPanel::refresh() {
    const QSignalBlocker quiet(lstExactMass_);
    lstExactMass_->clear();
    report_.reset();
    // The masses of the table the request used, even when another was chosen since.
    const LatestRequest& request = latest();
    const std::optional<Composition> composition = compositionOf(
        request.firstPassText, request.result, request.decimalSep, request.weights, request.charge);
    if (!composition) {
        showPanelMessage(*lstExactMass_, kNoExactMasses);
        showHrmsLine();
        return;
    }
    report_.emplace();
    calculator_.fillReport(*composition, request.charge, ions_, *report_);
    const ExactMassReport& report = *report_;
    const char16_t sep = request.decimalSep;
    auto addLine = [this](const QString& quantity, const QString& formula, const QString& value) {
        const QString named = formula.isEmpty() ? quantity : quantity + QLatin1Char(' ') + formula;
        QTreeWidgetItem* line = addPanelLine(*lstExactMass_, {named, value});
        line->setToolTip(0, named);
        line->setData(0, kQuantityRole, quantity);
        line->setData(0, kFormulaRole, formula);
        return line;
    };
    addLine(QStringLiteral("Formula"), fromEngine(hillFormula(report.formula, sep)), QString());
    addLine(QStringLiteral("Nominal mass"), QString(), numberText(report.nominal, sep));
    addLine(QStringLiteral("Monoisotopic"), QString(), massText(report.monoisotopic, sep));
    addLine(QStringLiteral("Most abundant"), QString(), massText(report.mostAbundant, sep));
    addLine(QStringLiteral("Average"), QStringLiteral("(%1)").arg(tableName(request.weights)),
            massText(readNumberText(request.result, sep), sep));
    addLine(QStringLiteral("DBE"), QString(), numberText(report.dbe, sep));
    if (report.formula.charge != 0) {
        addLine(QStringLiteral("m/z"), fromEngine(ionFormulaText(report.formula, false, sep)),
                massText(report.mz, sep));
    } else {
        QTreeWidgetItem* chosen = nullptr;
        for (const IonMass& ion : report.ions) {
            const std::optional<IsotopicFormula> formula = ionFormula(report.formula, *ion.ion);
            const bool radical = ion.ion->name.ends_with(u"\u2022");
            QTreeWidgetItem* line =
                addLine(fromEngine(std::u16string(ion.ion->name)),
                        formula ? fromEngine(ionFormulaText(*formula, radical, sep)) : kNoValue,
                        massText(ion.mz, sep));
            line->setData(0, kIonRole,
                          QVariant::fromValue(static_cast<int>(ion.ion - ionList().data())));
            if (ion.ion == chosenIon_) chosen = line;
        }
        if (chosen != nullptr) lstExactMass_->setCurrentItem(chosen);
    }
    showHrmsLine();
}

QString ExactMassPanel::hrmsLine() const {
    if (!report_ || !report_->monoisotopic) return {};
    const ExactMassReport& report = *report_;
    const char16_t sep = latest().decimalSep;
    if (report.formula.charge != 0) {
        if (!report.mz) return {};
        const std::u16string name = u"[M]" + chargeText(report.formula.charge);
        return fromEngine(quorvane::hrmsLine(name, report.formula, *report.mz, sep));
    }
    for (const IonMass& ion : report.ions) {
        if (ion.ion != chosenIon_ || !ion.mz) continue;
        const std::optional<IsotopicFormula> formula = ionFormula(report.formula, *ion.ion);
        if (!formula) return {};
        return fromEngine(quorvane::hrmsLine(ion.ion->hrmsName, *formula, *ion.mz, sep));
    }
    return {};
}

void ExactMassPanel::showHrmsLine() {
    const QString line = hrmsLine();
    lblHrms_->setText(line);
    lblHrms_->setAccessibleDescription(line);
}

void ExactMassPanel::chooseIonOf(QTreeWidgetItem* row) {
    if (row == nullptr || !row->data(0, kIonRole).isValid()) return;
    const int index = row->data(0, kIonRole).toInt();
    if (index < 0 || index >= int(ionList().size())) return;
    chosenIon_ = &ionList()[index];
    showHrmsLine();
    emit ionChosen(chosenIon_);
}

QString ExactMassPanel::tableText() const {
    QString text = panelTableText(*lstExactMass_, kTableHeaders, [](const QTreeWidgetItem& line) {
        return QStringList{line.data(0, kQuantityRole).toString(),
                           line.data(0, kFormulaRole).toString(), line.text(1)};
    });
    if (panelMessage(*lstExactMass_)) return text;  // no masses, so no HRMS line
    const QString hrms = hrmsLine();
    if (!hrms.isEmpty()) text += hrms + QLatin1Char('\n');
    text += fromEngine(std::u16string(kIsotopeTableName)) + QLatin1Char('\n');
    return text;
}

void ExactMassPanel::copy() {
    putOnClipboard(hrmsLine());
}

void ExactMassPanel::copyTable() {
    putOnClipboard(tableText());
}

bool ExactMassPanel::hasFocus() const {
    return frmExactMass_->isVisible() &&
           (lstExactMass_->hasFocus() || cmdCopyTable_->hasFocus() || lblHrms_->hasFocus());
}

}  // namespace quorvane
