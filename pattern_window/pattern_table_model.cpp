#include "pattern_window/pattern_table_model.h"

#include <string>

#include "isotope_pattern/pattern_text.h"

namespace quorvane {

PatternTableModel::PatternTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void PatternTableModel::setPattern(std::shared_ptr<const IsotopePattern> pattern,
                                   const QString& massTitle, char16_t decimalSep) {
    beginResetModel();
    pattern_ = std::move(pattern);
    massTitle_ = massTitle;
    decimalSep_ = decimalSep;
    endResetModel();
}

void PatternTableModel::clear() {
    beginResetModel();
    pattern_.reset();
    endResetModel();
}

bool PatternTableModel::hasNames() const {
    return pattern_ != nullptr && pattern_->view == PatternView::Coarse;
}

int PatternTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || pattern_ == nullptr) return 0;
    return int(pattern_->peaks.size());
}

int PatternTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return hasNames() ? 4 : 3;
}

void PatternTableModel::appendCell(std::string& out, int row, int column) const {
    const IsotopePeak& peak = pattern_->peaks[std::size_t(row)];
    switch (column - (hasNames() ? 1 : 0)) {
        case -1:
            appendGroupName(out, pattern_->shifts[std::size_t(row)]);
            break;
        case 0:
            appendPatternMass(out, peak.mass, decimalSep_);
            break;
        case 1:
            appendPatternPercent(out, pattern_->relativePercent(peak), decimalSep_);
            break;
        default:
            appendPatternProbability(out, peak.probability, decimalSep_);
            break;
    }
}

QVariant PatternTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || pattern_ == nullptr) return {};
    if (role == Qt::TextAlignmentRole) {
        const bool name = hasNames() && index.column() == 0;
        return QVariant::fromValue(Qt::AlignVCenter | (name ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    std::string text;
    appendCell(text, index.row(), index.column());
    return QString::fromLatin1(text);
}

QVariant PatternTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const int column = section - (hasNames() ? 1 : 0);
    switch (column) {
        case -1:
            return QStringLiteral("Peak");
        case 0:
            return massTitle_;
        case 1:
            return QStringLiteral("Relative %");
        default:
            return QStringLiteral("Probability");
    }
}

QString PatternTableModel::tableText() const {
    QStringList header;
    for (int column = 0; column < columnCount(); ++column) {
        header << headerData(column, Qt::Horizontal).toString();
    }
    std::string rows;
    const int count = rowCount();
    rows.reserve(std::size_t(count) * 40);
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (column > 0) rows += '\t';
            appendCell(rows, row, column);
        }
        rows += '\n';
    }
    return header.join(QLatin1Char('\t')) + QLatin1Char('\n') + QString::fromLatin1(rows);
}

}  // namespace quorvane
