#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "isotope_pattern/isotope_pattern.h"

namespace quorvane {

// The peaks of a pattern as a table: the group's name M+k (coarse view only),
// the mass or m/z, the relative intensity and the probability, each written
// when it is shown, so that a million rows cost nothing until scrolled to.
class PatternTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit PatternTableModel(QObject* parent = nullptr);

    // `massTitle` heads the mass column; numbers are written with `decimalSep`.
    void setPattern(std::shared_ptr<const IsotopePattern> pattern, const QString& massTitle,
                    char16_t decimalSep);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The table as tab-separated lines, its header first.
    QString tableText() const;

  private:
    bool hasNames() const;
    void appendCell(std::string& out, int row, int column) const;

    std::shared_ptr<const IsotopePattern> pattern_;
    QString massTitle_;
    char16_t decimalSep_ = u'.';
};

}  // namespace quorvane
