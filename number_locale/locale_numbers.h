#pragma once

#include <QLocale>

#include "engine/numbers/numbers.h"

namespace quorvane {

// The decimal separator the engine works with in `locale`: "." when the locale
// writes one, otherwise "," (the engine knows no other).
char16_t engineDecimalSeparator(const QLocale& locale);

// The separators results are shown with in `locale`, for an engine that writes
// `decimalSep`. The decimal separator is the engine's and the minus sign always
// the plain "-", without the typographic minus or direction marks some locales
// use, so that a result reads back as a number in the entry, in a task file or
// in a script. Only the digit grouping comes from the locale.
Separators shownSeparators(const QLocale& locale, char16_t decimalSep);

}  // namespace quorvane
