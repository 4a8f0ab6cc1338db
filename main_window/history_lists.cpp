#include "main_window/history_lists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QPalette>
#include <QProxyStyle>
#include <algorithm>

#include "window_common/folded_text.h"
#include "window_common/long_text_line_edit.h"
#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {
namespace {

// Drops the combo box's list below the field instead of a menu over it.
class ListBelowFieldStyle : public QProxyStyle {
  public:
    explicit ListBelowFieldStyle(QStyle* base) : QProxyStyle(base->name()) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Esc in the dropped list closes the list and nothing else. Qt's list closes
// itself on Esc yet leaves the key unclaimed, so that the window's own Esc
// (Delete) would run as well, on an entry the user only meant to keep.
class EscapeClosesList : public QObject {
  public:
    explicit EscapeClosesList(QComboBox& comboBox) : QObject(&comboBox), comboBox_(comboBox) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool key =
            event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!key || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
            return QObject::eventFilter(watched, event);
        }
        // Claimed, so that no shortcut takes it; the key press that follows closes the list.
        event->accept();
        if (event->type() == QEvent::KeyPress) comboBox_.hidePopup();
        return true;
    }

  private:
    QComboBox& comboBox_;
};

}  // namespace

HistoryLists::HistoryLists(QWidget& client) : QObject(&client) {
    cmbLista_ = new QComboBox(&client);
    cmbLista_->setObjectName(QStringLiteral("cmbLista"));
    cmbLista_->setAccessibleName(QStringLiteral("History"));
    cmbLista_->setGeometry(twipsRect(125, 1110, 3555, 360));
    cmbLista_->setMaxVisibleItems(8);
    // A history of a hundred thousand task-file lines must still drop down at
    // once: a list view of items of one height, dropped below the field,
    // measures no item's text when it opens.
    auto* view = new QListView(cmbLista_);
    view->setUniformItemSizes(true);
    cmbLista_->setView(view);
    // setStyle() takes no ownership: the combo box owns its style and outlives its use of it.
    auto* style = new ListBelowFieldStyle(cmbLista_->style());
    style->setParent(cmbLista_);
    cmbLista_->setStyle(style);
    // The view was set while the style still asked for a popup menu, which
    // scrolls with arrows and turns the scroll bar off; a list below the
    // field scrolls with the platform's bar.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Installed after the combo box's own filter, so it sees the keys first.
    view->installEventFilter(new EscapeClosesList(*cmbLista_));
    QPalette red = cmbLista_->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        red.setColor(role, QColor(255, 0, 0));
    }
    cmbLista_->setPalette(red);
    // The dropped list shows the red on white under any colour scheme.
    red.setColor(QPalette::Base, Qt::white);
    cmbLista_->view()->setPalette(red);
    connect(cmbLista_, &QComboBox::activated, this, &HistoryLists::picked);

    lstRezultat_ = new QListWidget(&client);
    lstRezultat_->setObjectName(QStringLiteral("lstRezultat"));
    lstRezultat_->setAccessibleName(QStringLiteral("Results"));
    lstRezultat_->setGeometry(twipsRect(3885, 1500, 2775, 450));
    lstRezultat_->setFont(sansSerif(8.25));
    lstRezultat_->setUniformItemSizes(true);
    lstRezultat_->hide();
}

void HistoryLists::append(const std::u16string& entry, const std::u16string& shownResult) {
    // The list lays out no more of an entry than a screen shows; the entry
    // itself is kept whole beside it.
    const QString whole = QString::fromStdU16String(entry);
    cmbLista_->addItem(shownPart(whole, LongTextLineEdit::kShownLength));
    wholeEntries_ << whole;
    lstRezultat_->addItem(QString::fromStdU16String(shownResult));
    emit changed();
}

void HistoryLists::insertKept(const std::vector<HistoryPair>& pairs) {
    QStringList whole;
    QStringList shown;
    QStringList results;
    whole.reserve(qsizetype(pairs.size()) + wholeEntries_.size());
    shown.reserve(qsizetype(pairs.size()));
    results.reserve(qsizetype(pairs.size()));
    for (const HistoryPair& pair : pairs) {
        whole << QString::fromStdU16String(pair.entry);
        shown << shownPart(whole.constLast(), LongTextLineEdit::kShownLength);
        results << QString::fromStdU16String(pair.result);
    }
    whole << wholeEntries_;
    wholeEntries_.swap(whole);
    // One insertion into each list, not one per pair.
    cmbLista_->insertItems(0, shown);
    lstRezultat_->insertItems(0, results);
}

void HistoryLists::clear() {
    cmbLista_->clear();
    wholeEntries_.clear();
    lstRezultat_->clear();
    emit changed();
    emit cleared();
}

int HistoryLists::count() const {
    return cmbLista_->count();
}

QString HistoryLists::entry(int index) const {
    return wholeEntries_.value(index);
}

std::vector<HistoryPair> HistoryLists::pairs() const {
    return newestPairs(count());
}

std::vector<HistoryPair> HistoryLists::newestPairs(int most) const {
    std::vector<HistoryPair> pairs;
    const int first = std::max(0, count() - most);
    pairs.reserve(static_cast<size_t>(count() - first));
    for (int i = first; i < count(); ++i) {
        pairs.push_back(
            {entry(i).toStdU16String(), lstRezultat_->item(i)->text().toStdU16String()});
    }
    return pairs;
}

}  // namespace quorvane
