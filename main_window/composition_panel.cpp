#include "main_window/composition_panel.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "engine/chemistry/chemistry.h"
#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"
#include "main_window/panel_list.h"
#include "window_common/clipboard_text.h"

namespace quorvane {

namespace {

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
    : CoveringPanel(client, menuItem, engine, host, constants) {
    lstComposition_ = makePanelList(client, QStringLiteral("lstComposition"),
                                    QStringLiteral("Composition"), kHeaders);
    lstComposition_->setGeometry(kPlace);
    QHeaderView& header = *lstComposition_->header();
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column) {
        header.setSectionResizeMode(column, QHeaderView::Interactive);
        lstComposition_->setColumnWidth(column, kColumnWidths[column]);
    }
    header.setSectionResizeMode(int(std::size(kColumnWidths)), QHeaderView::Stretch);
    coverWith(*lstComposition_, *lstComposition_);
}

void CompositionPanel::refresh() {
    // The masses of the table the request used, even when another was chosen since.
    const LatestRequest& request = latest();
    const char16_t sep = engine().decimalSep;
    const std::optional<Composition> composition =
        compositionOf(request.firstPassText, request.result, sep, request.weights);
    if (!composition) {
        showPanelMessage(*lstComposition_, kNoComposition);
        return;
    }
    lstComposition_->clear();
    for (const CompositionRow& row : compositionRows(*composition, sep)) {
        addPanelLine(*lstComposition_, {fromEngine(row.element), fromEngine(row.atoms),
                                        fromEngine(row.mass), fromEngine(row.percent)});
    }
    QTreeWidgetItem* total = addPanelLine(
        *lstComposition_, {kTotal, QString(), fromEngine(resultText(composition->total, sep)),
                           fromEngine(percentText(100, sep))});
    QFont bold = total->font(0);
    bold.setBold(true);
    for (int column = 0; column < kHeaders.size(); ++column) total->setFont(column, bold);
}

QString CompositionPanel::tableText() const {
    return panelTableText(*lstComposition_, kHeaders, [](const QTreeWidgetItem& line) {
        QStringList cells;
        for (int column = 0; column < kHeaders.size(); ++column) cells << line.text(column);
        return cells;
    });
}

void CompositionPanel::copy() {
    putOnClipboard(tableText());
}

bool CompositionPanel::hasFocus() const {
    return lstComposition_->isVisible() && lstComposition_->hasFocus();
}

}  // namespace quorvane
