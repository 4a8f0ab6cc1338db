#pragma once

#include <QLocale>

#include "engine/numbers/numbers.h"

namespace quorvane {

// The engine's decimal separator: "." when the locale writes one, otherwise ",".
char16_t decimalSeparator(const QLocale& locale);

// The separators the result formats write in `locale`, for an engine that
// writes `decimalSep`: the engine's decimal separator, the locale's grouping and
// a plain "-", so that a result copied into the entry reads back as a number.
Separators resultSeparators(const QLocale& locale, char16_t decimalSep);

}  // namespace quorvane
