#include "main_window/history_lists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QPalette>

#include "main_window/twips.h"
#include "main_window/window_fonts.h"

namespace quorvane {

HistoryLists::HistoryLists(QWidget& client) : QObject(&client) {
    cmbLista_ = new QComboBox(&client);
    cmbLista_->setObjectName(QStringLiteral("cmbLista"));
    cmbLista_->setAccessibleName(QStringLiteral("History"));
    cmbLista_->setGeometry(twipsRect(125, 1110, 3555, 360));
    cmbLista_->setMaxVisibleItems(8);
    QPalette red = cmbLista_->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        red.setColor(role, QColor(255, 0, 0));
    }
    cmbLista_->setPalette(red);
    cmbLista_->view()->setPalette(red);
    connect(cmbLista_, &QComboBox::activated, this, &HistoryLists::picked);

    lstRezultat_ = new QListWidget(&client);
    lstRezultat_->setObjectName(QStringLiteral("lstRezultat"));
    lstRezultat_->setAccessibleName(QStringLiteral("Results"));
    lstRezultat_->setGeometry(twipsRect(3885, 1500, 2775, 450));
    lstRezultat_->setFont(sansSerif(8.25));
    lstRezultat_->hide();
}

void HistoryLists::append(const std::u16string& entry, const std::u16string& shownResult) {
    cmbLista_->addItem(QString::fromStdU16String(entry));
    lstRezultat_->addItem(QString::fromStdU16String(shownResult));
}

void HistoryLists::clear() {
    cmbLista_->clear();
    lstRezultat_->clear();
}

int HistoryLists::count() const {
    return cmbLista_->count();
}

std::vector<HistoryPair> HistoryLists::pairs() const {
    std::vector<HistoryPair> pairs;
    pairs.reserve(static_cast<size_t>(count()));
    for (int i = 0; i < count(); ++i) {
        pairs.push_back({cmbLista_->itemText(i).toStdU16String(),
                         lstRezultat_->item(i)->text().toStdU16String()});
    }
    return pairs;
}

}  // namespace quorvane
