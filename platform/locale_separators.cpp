#include "platform/locale_separators.h"

#include "number_locale/locale_numbers.h"

namespace quorvane {

// The windows show numbers as quorvane-cli prints them: one conversion for both.
char16_t decimalSeparator(const QLocale& locale) {
    return engineDecimalSeparator(locale);
}

Separators resultSeparators(const QLocale& locale, char16_t decimalSep) {
    return shownSeparators(locale, decimalSep);
}

}  // namespace quorvane
