#include "platform/locale_separators.h"

#include <QString>

namespace quorvane {

char16_t decimalSeparator(const QLocale& locale) {
    return locale.toString(1.0 / 2.0).contains(QLatin1Char('.')) ? u'.' : u',';
}

namespace {

bool isDirectionMark(QChar c) {
    return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C);
}

}  // namespace

Separators resultSeparators(const QLocale& locale, char16_t decimalSep) {
    Separators separators = Separators::forDecimal(decimalSep);
    const QString grouping = locale.groupSeparator();
    // A grouping of more than one character, or one that reads as the decimal
    // separator, cannot be told apart from the number: keep the default then.
    if (grouping.size() == 1 && grouping[0] != QChar(decimalSep) && !grouping[0].isDigit()) {
        separators.grouping = grouping[0].unicode();
    }
    QString minus = locale.negativeSign();
    minus.removeIf(isDirectionMark);
    if (!minus.isEmpty() && minus != QString(QChar(0x2212)) && !minus.contains(QLatin1Char('-'))) {
        separators.minus = minus.toStdU16String();
    }
    return separators;
}

}  // namespace quorvane
