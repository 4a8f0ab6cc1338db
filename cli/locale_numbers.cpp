#include "cli/locale_numbers.h"

#include <QLocale>

namespace quorvane::cli {

LocaleNumbers systemLocaleNumbers() {
    const QLocale locale = QLocale::system();
    const QString decimalPoint = locale.decimalPoint();
    LocaleNumbers numbers;
    // The engine knows "." and ","; any other separator means ",".
    numbers.engineDecimalSep = decimalPoint == QLatin1String(".") ? u'.' : u',';
    numbers.separators = Separators::forDecimal(numbers.engineDecimalSep);
    // Separators of more than one UTF-16 unit cannot be shown by the formats,
    // which keep the ones that go with the engine's separator then.
    if (decimalPoint.size() == 1) numbers.separators.decimal = decimalPoint.front().unicode();
    const QString group = locale.groupSeparator();
    if (group.size() == 1) numbers.separators.grouping = group.front().unicode();
    const QString minus = locale.negativeSign();
    if (!minus.isEmpty()) numbers.separators.minus = minus.toStdU16String();
    return numbers;
}

}  // namespace quorvane::cli
