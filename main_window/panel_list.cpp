/*
 * Builds a flat table on a tree widget, fills it and turns it into text. The list itself records
 * which of two states it is in: a single top-level line spanning the columns is a message,
 * anything else is data. showPanelMessage puts the list into the message state, panelMessage
 * recognises it, and panelTableText asks panelMessage first to choose between the two outputs.
 */
#include "main_window/panel_list.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "main_window/constants_panel.h"
#include "window_common/window_fonts.h"

namespace quorvane {

namespace {

constexpr Qt::Alignment kNumberAlignment = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

QTreeWidget* makePanelList(QWidget& parent, const QString& objectName,
                           const QString& accessibleName, const QStringList& headers) {
    auto* list = new QTreeWidget(&parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setFont(sansSerif(8.25));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(headers);
    for (int column = 1; column < headers.size(); ++column) {
        list->headerItem()->setTextAlignment(column, kNumberAlignment);
    }
    QHeaderView& header = *list->header();
    // By default the last column would stretch to fill the view and override the width the caller
    // gives it.
    header.setStretchLastSection(false);
    header.setMinimumSectionSize(20);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, ConstantsPanel::kListText);
    palette.setColor(QPalette::Base, Qt::white);  // the dark blue wants its white ground
    list->setPalette(palette);
    list->setFocusPolicy(Qt::StrongFocus);
    return list;
}

// Does not remove a message line: the list must be cleared first, or the message stays as a row
// and, with two lines, panelMessage no longer finds it.
QTreeWidgetItem* addPanelLine(QTreeWidget& list, const QStringList& cells) {
    auto* line = new QTreeWidgetItem(&list, cells);
    for (int column = 1; column < cells.size(); ++column) {
        line->setTextAlignment(column, kNumberAlignment);
    }
    return line;
}

void showPanelMessage(QTreeWidget& list, const QString& message) {
    list.clear();
    auto* line = new QTreeWidgetItem(&list, {message});
    // Spanning takes effect only for an item already in a tree, which the constructor above has
    // seen to.
    line->setFirstColumnSpanned(true);
}

std::optional<QString> panelMessage(const QTreeWidget& list) {
    // The count is tested first, so an empty list never reaches topLevelItem(0), which would be
    // null.
    if (list.topLevelItemCount() != 1 || !list.topLevelItem(0)->isFirstColumnSpanned()) {
        return std::nullopt;
    }
    return list.topLevelItem(0)->text(0);
}

QString panelTableText(const QTreeWidget& list, const QStringList& headers,
                       const std::function<QStringList(const QTreeWidgetItem&)>& cellsOf) {
    if (const std::optional<QString> message = panelMessage(list)) {
        return *message + QLatin1Char('\n');
    }
    // With headers A and B and one line x, 1 the text is "A\tB\nx\t1\n"; an empty list gives the
    // header line alone.
    QString text = headers.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        text += cellsOf(*list.topLevelItem(i)).join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace quorvane
