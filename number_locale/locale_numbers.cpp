#include "number_locale/locale_numbers.h"

#include <QString>

namespace quorvane {

char16_t engineDecimalSeparator(const QLocale& locale) {
    return locale.decimalPoint() == QLatin1String(".") ? u'.' : u',';
}

// The grouping is the locale's (decision 10).
Separators shownSeparators(const QLocale& locale, char16_t decimalSep) {
    Separators separators = Separators::forDecimal(decimalSep);
    const QString grouping = locale.groupSeparator();
    // A grouping of more than one UTF-16 unit, one that reads as the decimal
    // separator or a mark without a glyph cannot be told apart from the number:
    // keep the one that goes with the decimal separator then.
    if (grouping.size() == 1 && grouping[0] != QChar(decimalSep) && !grouping[0].isDigit() &&
        grouping[0].category() != QChar::Other_Format) {
        separators.grouping = grouping[0].unicode();
    }
    return separators;
}

}  // namespace quorvane
