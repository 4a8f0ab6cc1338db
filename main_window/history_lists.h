#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

#include "engine/passes/passes.h"
#include "files/history_format.h"

class QComboBox;
class QListWidget;
class QWidget;

namespace quorvane {

// The history: the drop-down cmbLista of entries, as normalized, and its
// hidden twin lstRezultat of the results shown for them; item i of one
// belongs to item i of the other.
// The design's names it keeps are explained in docs/glossary.md.
class HistoryLists : public QObject, public History {
    Q_OBJECT
  public:
    explicit HistoryLists(QWidget& client);

    void append(const std::u16string& entry, const std::u16string& shownResult) override;
    // Puts pairs kept from an earlier session before the others, all at once and
    // as they stand.
    void insertKept(const std::vector<HistoryPair>& pairs);
    void clear();
    int count() const;
    // Entry `index`, whole: the drop-down shows only its beginning.
    QString entry(int index) const;
    // Every pair, oldest first, for saving and printing.
    std::vector<HistoryPair> pairs() const;
    // The newest `most` pairs, oldest first.
    std::vector<HistoryPair> newestPairs(int most) const;

    QComboBox* entries() const { return cmbLista_; }
    QListWidget* results() const { return lstRezultat_; }

  signals:
    // The user picked entry `index` from the drop-down (cmbLista_Click).
    void picked(int index);
    // A pair was appended (not by insertKept), or the lists were cleared.
    void changed();
    void cleared();

  private:
    QComboBox* cmbLista_ = nullptr;
    QListWidget* lstRezultat_ = nullptr;
    // cmbLista's entries whole, item for item.
    QStringList wholeEntries_;
};

}  // namespace quorvane
