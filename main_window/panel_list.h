#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace quorvane {

// The list of a panel in the constants panel's place (composition, exact
// masses): the window's small sans serif, dark blue on white as the constants
// list under any colour scheme, one line chosen at a time, no horizontal
// scroll bar, the columns after the first right-aligned. The caller sets the
// column widths.
QTreeWidget* makePanelList(QWidget& parent, const QString& objectName,
                           const QString& accessibleName, const QStringList& headers);

// A line of `cells`, those after the first right-aligned.
QTreeWidgetItem* addPanelLine(QTreeWidget& list, const QStringList& cells);

// Empties the list but for one line across it that says why it lists nothing.
void showPanelMessage(QTreeWidget& list, const QString& message);
// That line's text, when it is all the list holds.
std::optional<QString> panelMessage(const QTreeWidget& list);

// The list as the clipboard takes it, tab-separated lines each ending in a
// line feed: the message line alone, or `headers` and each line's `cellsOf`.
QString panelTableText(const QTreeWidget& list, const QStringList& headers,
                       const std::function<QStringList(const QTreeWidgetItem&)>& cellsOf);

}  // namespace quorvane
