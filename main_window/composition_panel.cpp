#include "main_window/composition_panel.h"

#include <QAction>
#include <QHeaderView>
#include <QTreeWidget>

#include "engine/composition.h"
#include "engine/engine.h"
#include "engine/number_text.h"
#include "main_window/constants_host.h"
#include "main_window/constants_panel.h"
#include "window_common/clipboard_text.h"
#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {

namespace {

// The constants panel's place: its buttons and its list.
const QRect kPanelPlace = twipsRect(3840, 120, 3315, 3535);
const QStringList kHeaders = {QStringLiteral("Element"), QStringLiteral("Atoms"),
                              QStringLiteral("Mass"), QStringLiteral("Mass %")};
const QString kTotal = QStringLiteral("Total");
constexpr int kColumnWidths[] = {52, 42, 68};  // pixels; the last column takes the rest

QString fromEngine(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

}  // namespace

CompositionPanel::CompositionPanel(QWidget& client, QAction& menuItem, Engine& engine,
                                   ConstantsHost& host, ConstantsPanel& constants)
    : QObject(&client),
      engine_(engine),
      host_(host),
      constants_(constants),
      mnuComposition_(menuItem) {
    lstComposition_ = new QTreeWidget(&client);
    lstComposition_->setObjectName(QStringLiteral("lstComposition"));
    lstComposition_->setAccessibleName(QStringLiteral("Composition"));
    lstComposition_->setGeometry(kPanelPlace);
    lstComposition_->setFont(sansSerif(8.25));
    lstComposition_->setRootIsDecorated(false);
    lstComposition_->setUniformRowHeights(true);
    lstComposition_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstComposition_->setHeaderLabels(kHeaders);
    for (int column = 1; column < kHeaders.size(); ++column) {
        lstComposition_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    QHeaderView& header = *lstComposition_->header();
    header.setStretchLastSection(false);
    header.setMinimumSectionSize(20);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column) {
        header.setSectionResizeMode(column, QHeaderView::Interactive);
        lstComposition_->setColumnWidth(column, kColumnWidths[column]);
    }
    header.setSectionResizeMode(int(std::size(kColumnWidths)), QHeaderView::Stretch);
    lstComposition_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = lstComposition_->palette();
    palette.setColor(QPalette::Text, ConstantsPanel::kListText);
    palette.setColor(QPalette::Base, Qt::white);  // the dark blue wants its white ground
    lstComposition_->setPalette(palette);
    lstComposition_->setFocusPolicy(Qt::StrongFocus);
    lstComposition_->hide();

    mnuComposition_.setChecked(false);
}

void CompositionPanel::choose() {
    if (checked_) {
        host_.setWide(false);
        setChecked(false);
        lstComposition_->hide();
        constants_.setCovered(false);
        host_.focusEntry();
        return;
    }
    constants_.uncheckAll();
    constants_.setCovered(true);
    refresh();
    lstComposition_->show();
    host_.setWide(true);
    setChecked(true);
    lstComposition_->setFocus(Qt::OtherFocusReason);
}

void CompositionPanel::dismiss() {
    if (!checked_ && lstComposition_->isHidden()) return;
    setChecked(false);
    lstComposition_->hide();
    constants_.setCovered(false);
}

void CompositionPanel::follow() {
    latest_.firstPassText = engine_.markedText;
    latest_.result = engine_.workText;
    latest_.weights = engine_.atomicWeights;
    if (checked_) refresh();
}

void CompositionPanel::refresh() {
    lstComposition_->clear();
    // The masses of the table the request used, even when another was chosen since.
    const std::optional<Composition> composition =
        compositionOf(latest_.firstPassText, latest_.result, engine_.decimalSep, latest_.weights);
    if (!composition) {
        auto* line = new QTreeWidgetItem(lstComposition_, {kNoComposition});
        line->setFirstColumnSpanned(true);
        return;
    }
    auto addLine = [this](const QStringList& cells) {
        auto* line = new QTreeWidgetItem(lstComposition_, cells);
        for (int column = 1; column < cells.size(); ++column) {
            line->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
        return line;
    };
    const char16_t sep = engine_.decimalSep;
    for (const CompositionRow& row : compositionRows(*composition, sep)) {
        addLine({fromEngine(row.element), fromEngine(row.atoms), fromEngine(row.mass),
                 fromEngine(row.percent)});
    }
    QTreeWidgetItem* total =
        addLine({kTotal, QString(), fromEngine(resultText(composition->total, sep)),
                 fromEngine(percentText(100, sep))});
    QFont bold = total->font(0);
    bold.setBold(true);
    for (int column = 0; column < kHeaders.size(); ++column) total->setFont(column, bold);
}

QString CompositionPanel::tableText() const {
    QString text;
    if (lstComposition_->topLevelItemCount() == 1 &&
        lstComposition_->topLevelItem(0)->isFirstColumnSpanned()) {
        return lstComposition_->topLevelItem(0)->text(0) + QLatin1Char('\n');
    }
    text += kHeaders.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int i = 0; i < lstComposition_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = lstComposition_->topLevelItem(i);
        QStringList cells;
        for (int column = 0; column < kHeaders.size(); ++column) cells << line->text(column);
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void CompositionPanel::copy() {
    putOnClipboard(tableText());
}

bool CompositionPanel::hasFocus() const {
    return lstComposition_->isVisible() && lstComposition_->hasFocus();
}

void CompositionPanel::setChecked(bool checked) {
    checked_ = checked;
    mnuComposition_.setChecked(checked);
}

}  // namespace quorvane
